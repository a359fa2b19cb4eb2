// ParGen.xml of a product type chosen by the first byte: read, checked as the general-parameters window checks it on
// OK, written back and read again to the same values; and read value by value through the shared document, as the
// other windows read it.
#include "FuzzSupport.h"

#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "common/CommonChecks.h"
#include "common/ProgramState.h"
#include "params/ParGenChecks.h"
#include "params/ParGenFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The reader and the checks take the product type as a value; the state gives the texts and the file's path,
    // so one state serves every type and the run does not rebuild it for each input.
    const int type = fuzz::productTypeOf(data[0]);
    ProgramState &state = fuzz::programState(205);
    fuzz::writeFile(state.File_ParGen, fuzz::bytesOf(data + 1, size - 1));

    readAppBACnetType();
    Get_Protocol_Name();

    ParGenValues values;
    if (readParGen(state.File_ParGen, values, type, state.Settings) != XmlRead::Loaded)
        return 0;
    for (const bool shown : {false, true})
        checkParGen(values, {type, shown, !shown});

    static const QString copy = fuzz::programFile(QStringLiteral("ParGen.xml"));
    if (!writeParGen(copy, values, type))
        fuzz::fuzzFault("ParGen.xml could not be written");
    ParGenValues again;
    if (readParGen(copy, again, type, state.Settings) != XmlRead::Loaded || !(again == values))
        fuzz::fuzzFault("ParGen.xml did not read back as written", fuzz::readFile(copy));
    return 0;
}
