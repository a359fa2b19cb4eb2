/*
 * Converts a Modbus master's project file to the window's two lists and back. Reading fills a
 * separate pair of lists and hands it over once both sections have passed; any other outcome
 * carries fresh lists. Topics need a step of their own in both directions, since the file holds an
 * index where the grid holds a text, and the stored-topic column carries the original index from
 * loading to saving. The document is built apart from being written, so that the checks can
 * examine what a save would produce.
 */
#include "bacnet_modbus/ModbusMasterAccessFile.h"

#include <utility>

#include <pugixml.hpp>

#include "bacnet_modbus/ModbusListAttributes.h"
#include "common/Text.h"
#include "common/XmlFile.h"

const char *modbusRootName(ModbusMaster master)
{
    return master == ModbusMaster::Tcp ? "PROFINET_Master_to_Modbus_TCP_Master" : "EtherNetIP_to_Modbus";
}

QString modbusFileVersion(ModbusMaster master, int productType)
{
    // The two tests run in opposite directions: a product type named in neither gets 1.000 for the
    // TCP master but 1.001 for the serial one.
    const bool newer = master == ModbusMaster::Tcp ? productType == 103 : productType != 101 && productType != 201;
    return newer ? QStringLiteral("1.001") : QStringLiteral("1.000");
}

ModbusMasterLists freshModbusMasterLists(ModbusMaster master)
{
    // The TCP master has 16 columns in both lists; the serial master has 20 - 2 = 18 for reading
    // and 21 - 2 = 19 for writing.
    return {freshAccessRows(ModbusListRows, modbusColumnCount(master, ModbusRead::FieldCount)),
        freshAccessRows(ModbusListRows, modbusColumnCount(master, ModbusWrite::FieldCount))};
}

QString Get_Topic_From_Index(const QStringList &topics, int index)
{
    return topics.value(index);
}

int Get_Index_From_Topic(const QStringList &topics, const QString &topic)
{
    return int(topics.indexOf(topic));
}

ModbusMasterFileRead readModbusMasterAccess(ModbusMaster master, const QString &path, const QStringList &topics)
{
    ModbusMasterFileRead result;
    // Set before anything can fail, so that each early return hands back lists a grid can show.
    result.lists = freshModbusMasterLists(master);
    pugi::xml_document document;
    XmlFault fault;
    switch (loadXmlFile(document, path, fault)) {
    case XmlRead::Missing:
        return result;
    case XmlRead::Damaged:
        result.outcome = ModbusMasterFileRead::Outcome::Damaged;
        result.fault = xmlDamageReason(fault);
        return result;
    case XmlRead::Loaded:
        break;
    }
    const pugi::xml_node root = rootElement(document);
    const pugi::xml_node readSection = root.child("Modbus_Read");
    const pugi::xml_node writeSection = root.child("Modbus_Write");
    if (!readSection || !writeSection) {
        result.outcome = ModbusMasterFileRead::Outcome::NoSections;
        return result;
    }

    // Filled apart from result.lists, so that rows taken in before a fault is found do not reach
    // the caller.
    ModbusMasterLists lists = freshModbusMasterLists(master);
    const ListRowNeedsAll taken = modbusRowTaken(master);
    const ListSectionRead read = readListSection(readSection, modbusReadAttributes(master), lists.read, taken);
    const ListSectionRead write = readListSection(writeSection, modbusWriteAttributes(master), lists.write, taken);
    // Both sections have been read by now; when both have a fault, the one in Modbus_Read is
    // reported. A missingRow of 0 means none.
    for (const auto &[section, name] : {std::pair {&read, "Modbus_Read"}, std::pair {&write, "Modbus_Write"}}) {
        if (section->missingRow > 0) {
            result.outcome = ModbusMasterFileRead::Outcome::MissingAttribute;
            result.faultSection = QString::fromLatin1(name);
            result.faultRow = section->missingRow;
            result.faultAttribute = QString::fromLatin1(section->missingAttribute);
            return result;
        }
    }

    // The Topic cells of the rows read hold the stored indexes until they are turned into topics; each row keeps
    // its index as stored.
    const int topicColumn = modbusColumn(master, ModbusRead::Topic) - 1;
    const int storedColumn = modbusColumn(master, ModbusRead::StoredTopic) - 1;
    // Entries past the rows read keep an empty stored cell, which marks them as having no index
    // from the file.
    for (int index = 0; index < read.rows; ++index) {
        QStringList &row = lists.read[index];
        // The index must be saved before the next line overwrites it. The "=" tells a stored empty
        // text from no stored index at all. With five topics, an index of 7 leaves "=7" here and
        // an empty Topic; a text that is no number becomes -1 and gives an empty Topic too.
        row[storedColumn] = QLatin1Char('=') + row[topicColumn];
        row[topicColumn] = Get_Topic_From_Index(topics, toInt32(row[topicColumn]).value_or(-1));
    }
    result.outcome = ModbusMasterFileRead::Outcome::Loaded;
    result.lists = std::move(lists);
    result.droppedRead = read.dropped;
    result.droppedWrite = write.dropped;
    return result;
}

void buildModbusMasterAccess(pugi::xml_document &document, ModbusMaster master, const ModbusMasterLists &lists,
    const QStringList &topics, int productType)
{
    // A Topic that names a topic of the list stores its index (the TCP master's only: the serial master's Topic
    // column is never shown); any other keeps the index the row was read with, and a row the window made stores
    // none: -1 for the TCP master, an empty text for the serial master.
    AccessRows read = lists.read;
    const int topicColumn = modbusColumn(master, ModbusRead::Topic) - 1;
    const int storedColumn = modbusColumn(master, ModbusRead::StoredTopic) - 1;
    for (QStringList &row : read) {
        // Gives a short row empty cells up to the last column, since the indexing below needs them
        // to exist.
        row.resize(modbusColumnCount(master, ModbusRead::FieldCount));
        const int index = master == ModbusMaster::Tcp ? Get_Index_From_Topic(topics, row[topicColumn]) : -1;
        // A topic found in the list wins over the stored index, so a new choice in the grid takes
        // effect. A row read as "=3" whose Topic now names entry 5 is saved as 5; if its Topic
        // names no entry, it is saved as 3 again.
        if (index >= 0)
            row[topicColumn] = QString::number(index);
        else if (!row[storedColumn].isEmpty())
            row[topicColumn] = row[storedColumn].mid(1);
        else
            row[topicColumn] = master == ModbusMaster::Tcp ? QStringLiteral("-1") : QString();
    }

    pugi::xml_node root = document.append_child(modbusRootName(master));
    const QString comment = QStringLiteral("SW_VERSION = ") + modbusFileVersion(master, productType);
    // The comment becomes a sibling after the root element, not a child of it.
    document.append_child(pugi::node_comment).set_value(comment.toUtf8().constData());
    const int key = modbusKeyColumn(master);
    // The read list is the copy with its topics turned into indexes. The write list has no topic
    // text to translate, so it goes in as it came.
    writeListSection(root, "Modbus_Read", modbusReadAttributes(master), read, key);
    writeListSection(root, "Modbus_Write", modbusWriteAttributes(master), lists.write, key);
}

SaveResult writeModbusMasterAccess(ModbusMaster master, const ModbusMasterLists &lists, const QString &path,
    const QStringList &topics, int productType)
{
    // Starts from an empty document and not from the file on disk, so anything in the old file
    // that the lists do not hold is gone after a save.
    pugi::xml_document document;
    buildModbusMasterAccess(document, master, lists, topics, productType);
    return saveXmlFile(document, path);
}
