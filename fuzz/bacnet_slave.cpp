// BACnet_Slave.xml, after a first byte whose lowest bit chooses 32-character names: read, checked as the slave
// window checks it on OK, written back and read again to the same entries; then the object table built from it
// (a clear fault, or the whole image with no more objects counted than written) and its EDE export (the header and
// one line per object, unless a text of the file breaks a line). Lists that pass the check build the table.
#include "FuzzSupport.h"

#include <memory>
#include <string_view>

#include <pugixml.hpp>

#include "bacnet_modbus/BACnetSlaveChecks.h"
#include "bacnet_modbus/BACnetSlaveFile.h"
#include "bacnet_modbus/BACnetSlaveTable.h"
#include "bacnet_modbus/EdeExport.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/XmlFile.h"

namespace {

// The entries with a Data Type, which are all the file keeps.
bool sameUsedRows(const AccessRows &written, const AccessRows &read)
{
    return savedEntries(read, BACnetSlave::DataType) == savedEntries(written, BACnetSlave::DataType);
}

void checkListsReadBack(const BACnetSlaveLists &lists, int rows)
{
    static const QString copy = fuzz::programFile(QStringLiteral("BACnet_Slave.xml"));
    if (!writeBACnetSlave(lists, copy))
        fuzz::fuzzFault("BACnet_Slave.xml could not be written");
    const BACnetSlaveFileRead again = readBACnetSlave(copy, rows);
    if (again.outcome != XmlRead::Loaded || !sameUsedRows(lists.read, again.lists.read)
        || !sameUsedRows(lists.write, again.lists.write))
        fuzz::fuzzFault("BACnet_Slave.xml did not read back as written", fuzz::readFile(copy));
}

// Whether the table was built.
bool checkTable(bool longNames)
{
    static auto table = std::make_unique<BACnet_Slave_Table>();
    static std::vector<quint8> image(BACnet_Slave_Table::ImageSize);
    Clear_BACnet_Slave_Table(*table);
    Reset_BACnet_Slave_Counters(*table);
    try {
        Fill_BACnet_Slave_Table(*table, longNames, 0x80000, ProjectFiles());
    } catch (const OutputError &error) {
        if (error.textId <= 0 || error.message.isEmpty())
            fuzz::fuzzFault("a table fault without its message");
        return false;
    }
    int counted = 0;
    for (const qint32 count : table->BACnet_Type_Counters)
        counted += count;
    if (counted > BACnet_Slave_Table::writtenEntries(longNames))
        fuzz::fuzzFault("more objects counted than the table writes");
    if (Pack_BACnet_Slave_Table(*table, longNames, 0, image) != BACnet_Slave_Table::ImageSize)
        fuzz::fuzzFault("the image is not whole");
    return true;
}

// The header and one line per row of both lists, unless a text the lines take breaks a line.
void checkEdeExport(const pugi::xml_node &root)
{
    QByteArray bytes;
    try {
        bytes = edeFileBytes(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    } catch (const OutputError &error) {
        if (error.textId <= 0 || error.message.isEmpty())
            fuzz::fuzzFault("an export fault without its message");
        return;
    }
    qsizetype rows = 0;
    bool breaksALine = false;
    for (const char *section : {"BACnet_in_Read", "BACnet_in_Write"}) {
        for (const pugi::xml_node &row : root.child(section).children("row")) {
            ++rows;
            for (const char *name : {"Mnemonic", "Eng_Unit"})
                breaksALine = breaksALine
                    || std::string_view(row.attribute(name).value()).find_first_of("\r\n") != std::string_view::npos;
        }
    }
    if (!bytes.endsWith("\r\n") || (!breaksALine && bytes.count("\r\n") != 7 + rows))
        fuzz::fuzzFault("the EDE file does not hold one line per object", QString::fromLatin1(bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    ProgramState &state = fuzz::programState(9);
    const bool longNames = data[0] & 1;
    fuzz::writeFile(state.File_ParGen,
        QByteArray("<Par_Gen><BACnet_DEV_IDE>7</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>") + (longNames ? "1" : "0")
            + "</BACnet_Desc_Chars_Limit></Par_Gen>");
    fuzz::writeFile(state.File_BACnet_Slave, fuzz::bytesOf(data + 1, size - 1));

    const int rows = bacnetSlaveRowLimit(longNames);
    const BACnetSlaveFileRead read = readBACnetSlave(state.File_BACnet_Slave, rows);
    if (read.lists.read.size() != rows || read.lists.write.size() != rows)
        fuzz::fuzzFault("the lists do not hold their entries");
    const bool passes = !checkBACnetSlaveLists(read.lists, longNames);
    if (read.outcome == XmlRead::Loaded)
        checkListsReadBack(read.lists, rows);
    checkTable(longNames);
    pugi::xml_document document;
    if (loadXmlFile(document, state.File_BACnet_Slave) != XmlRead::Damaged)
        checkEdeExport(rootElement(document));
    if (passes) {
        if (!writeBACnetSlave(read.lists, state.File_BACnet_Slave))
            fuzz::fuzzFault("BACnet_Slave.xml could not be written");
        if (!checkTable(longNames))
            fuzz::fuzzFault("lists that pass the check do not build the table", fuzz::readFile(state.File_BACnet_Slave));
    }
    return 0;
}
