// BACnet_Master_Access.xml: read, checked for both BACnet types as the master window checks it on OK, written back
// and read again to the same entries; lists that pass the check of BACnet/IP build the converter's request table.
#include "FuzzSupport.h"

#include <memory>

#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/BACnetMasterChecks.h"
#include "bacnet_modbus/BACnetMasterTable.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"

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
    // Without a product code the project is of BACnet/IP, as the check of type 0.
    const bool passes = !checkBACnetMasterLists(read.lists, 0);
    checkBACnetMasterLists(read.lists, 1);
    if (passes) {
        static const auto table = std::make_unique<BACnet_Master_Table>();
        if (!writeBACnetMasterAccess(read.lists, state.File_BACnet_Master_Access))
            fuzz::fuzzFault("BACnet_Master_Access.xml could not be written");
        try {
            Fill_BACnet_Master_Table(*table, ProjectFiles());
        } catch (const OutputError &error) {
            fuzz::fuzzFault("lists that pass the check do not build the table",
                error.message + QLatin1Char('\n') + fuzz::readFile(state.File_BACnet_Master_Access));
        }
    }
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
