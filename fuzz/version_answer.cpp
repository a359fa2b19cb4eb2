// The maker's web server's answer to the version query.
#include "FuzzSupport.h"

#include "app/VersionCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer = QString::fromUtf8(fuzz::bytesOf(data, size));
    // The query reads the answer upper-cased.
    for (const QString &text : {answer, answer.toUpper()}) {
        const int version = Conv_Version(text);
        // d.ddd is at most 9999; anything else is no version.
        if (version < -1 || version > 9999)
            fuzz::fuzzFault("a version beyond d.ddd", QString::number(version));
    }
    return 0;
}
