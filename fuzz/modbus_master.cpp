// ModbusTCPM_SetAccess.xml or ModbusM_SetAccess.xml, as the first byte chooses (even: the TCP master of type 103,
// odd: the serial master of type 4): read, checked as the master window checks it on OK, written back and read
// again to the same entries; then turned into the Modbus request table, which either ends with a clear fault or
// holds at most its 1024 entries and packs into its 32768 bytes. Lists that pass the check build the table.
#include "FuzzSupport.h"

#include <memory>
#include <vector>

#include "bacnet_modbus/ModbusMasterAccessFile.h"
#include "bacnet_modbus/ModbusMasterChecks.h"
#include "bacnet_modbus/ModbusTable.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"

namespace {

// The entries with a key, which are all the file keeps.
bool sameUsedRows(ModbusMaster master, const AccessRows &written, const AccessRows &read)
{
    const int key = modbusKeyColumn(master);
    return savedEntries(read, key) == savedEntries(written, key);
}

// Whether the table was built.
bool checkTable(bool tcp)
{
    static const auto table = std::make_unique<Modbus_Table>();
    static std::vector<quint8> bank2(Modbus_Table::Size);
    Clear_Modbus_Table(*table);
    try {
        const int count
            = tcp ? Fill_Modbus_Table_TCP(*table, ProjectFiles()) : Fill_Modbus_Table_RTU(*table, ProjectFiles());
        if (count < 0 || count > Modbus_Table::Entries)
            fuzz::fuzzFault("the table holds more entries than it has");
    } catch (const OutputError &error) {
        if (error.textId <= 0 || error.message.isEmpty())
            fuzz::fuzzFault("an output fault without its message");
        return false;
    }
    if (Pack_Modbus_Table(*table, 0, bank2) != Modbus_Table::Size)
        fuzz::fuzzFault("the table did not pack into its bytes");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool tcp = data[0] % 2 == 0;
    const ModbusMaster master = tcp ? ModbusMaster::Tcp : ModbusMaster::Serial;
    ProgramState &state = fuzz::programState(tcp ? 103 : 4);
    const QString &path = tcp ? state.File_ModbusTCPM_SetAccess : state.File_ModbusM_SetAccess;
    fuzz::writeFile(path, fuzz::bytesOf(data + 1, size - 1));

    const ModbusMasterFileRead read = readModbusMasterAccess(master, path, {});
    if (read.lists.read.size() != ModbusListRows || read.lists.write.size() != ModbusListRows)
        fuzz::fuzzFault("the lists do not hold their entries");
    const bool passes = !checkModbusMasterLists(master, read.lists);
    checkTable(tcp);
    if (passes) {
        if (!writeModbusMasterAccess(master, read.lists, path, {}, state.Product_Type))
            fuzz::fuzzFault("the Modbus lists could not be written");
        if (!checkTable(tcp))
            fuzz::fuzzFault("lists that pass the check do not build the table", fuzz::readFile(path));
    }
    if (read.outcome != ModbusMasterFileRead::Outcome::Loaded)
        return 0;

    static const QString copy = fuzz::programFile(QStringLiteral("Modbus_SetAccess.xml"));
    if (!writeModbusMasterAccess(master, read.lists, copy, {}, state.Product_Type))
        fuzz::fuzzFault("the Modbus lists could not be written");
    const ModbusMasterFileRead again = readModbusMasterAccess(master, copy, {});
    if (again.outcome != ModbusMasterFileRead::Outcome::Loaded
        || !sameUsedRows(master, read.lists.read, again.lists.read)
        || !sameUsedRows(master, read.lists.write, again.lists.write))
        fuzz::fuzzFault("the Modbus lists did not read back as written", fuzz::readFile(copy));
    return 0;
}
