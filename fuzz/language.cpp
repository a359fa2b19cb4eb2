// The language file: every line the reader takes, through the whole table.
#include "FuzzSupport.h"

#include "common/LangStrings.h"
#include "common/ProgramSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const LangStrings builtIn = [] {
        LangStrings table;
        table.Load_Default_Strings(ProgramSettings().factoryCredential);
        return table;
    }();
    static const QString path = fuzz::programFile(QStringLiteral("Fuzz.lng"));
    fuzz::writeFile(path, fuzz::bytesOf(data, size));

    LangStrings table = builtIn;
    if (!table.Load_Language_File(path))
        fuzz::fuzzFault("a language file that is there was not read");
    // A language file overrides texts; it never adds or removes one.
    if (table.Num_Lang_Strings() != builtIn.Num_Lang_Strings())
        fuzz::fuzzFault("the language file changed the size of the text table");
    return 0;
}
