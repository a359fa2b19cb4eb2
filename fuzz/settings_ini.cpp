// Tessaran.ini, the program's fixed settings.
#include "FuzzSupport.h"

#include "common/ProgramSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::writeFile(fuzz::programFile(QString::fromLatin1(ProgramSettings::FileName)), fuzz::bytesOf(data, size));
    const ProgramSettings settings = ProgramSettings::load(fuzz::programDir());
    // The result is dropped, since the call only has to run to its end on whatever the file held.
    settings.makerWebHost();
    return 0;
}
