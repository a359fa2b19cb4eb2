// BACnet_Master_Access.xml: read, checked for both BACnet types as the master window checks it on OK, written back
// and read again to the same entries.
#include "FuzzSupport.h"

#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/BACnetMasterChecks.h"
#include "common/ProgramState.h"

namespace {

// The entries with a device, which are all the file keeps.
bool sameUsedRows(const AccessRows &written, const AccessRows &read)
{
    return savedEntries(read, BACnetRead::Device) == savedEntries(written, BACnetRead::Device);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProgramState &state = fuzz::programState(205);
    fuzz::writeFile(state.File_BACnet_Master_Access, fuzz::bytesOf(data, size));

    const BACnetMasterFileRead read = readBACnetMasterAccess(state.File_BACnet_Master_Access);
    if (read.lists.read.size() != BACnetListRows || read.lists.write.size() != BACnetListRows)
        fuzz::fuzzFault("the lists do not hold their entries");
    for (const int appBACnetType : {0, 1})
        checkBACnetMasterLists(read.lists, appBACnetType);
    if (read.outcome != BACnetMasterFileRead::Outcome::Loaded)
        return 0;

    static const QString copy = fuzz::programFile(QStringLiteral("BACnet_Master_Access.xml"));
    if (!writeBACnetMasterAccess(read.lists, copy))
        fuzz::fuzzFault("BACnet_Master_Access.xml could not be written");
    const BACnetMasterFileRead again = readBACnetMasterAccess(copy);
    if (again.outcome != BACnetMasterFileRead::Outcome::Loaded || !sameUsedRows(read.lists.read, again.lists.read)
        || !sameUsedRows(read.lists.write, again.lists.write))
        fuzz::fuzzFault("BACnet_Master_Access.xml did not read back as written", fuzz::readFile(copy));
    return 0;
}
