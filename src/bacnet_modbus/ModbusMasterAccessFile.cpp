#include "bacnet_modbus/ModbusMasterAccessFile.h"

#include <array>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "common/Text.h"
#include "common/XmlFile.h"

namespace {

// By field, as the TCP master writes them.
constexpr std::array<ListAttribute, ModbusRead::FieldCount> ReadAttributes {{
    {"Enable", "Y"},
    {"IP_Address"},
    {"Port"},
    {"Slave_ID"},
    {"Type"},
    {"Address"},
    {"NPoint"},
    {"PollTime"},
    {"MaxError"},
    {"Position"},
    {"Bit"},
    {"Swap", "N"},
    {"SwapWord", "N"},
    {"Index_Topic", ""},
    {"Mnemonic"},
}};

constexpr std::array<ListAttribute, ModbusWrite::FieldCount> WriteAttributes {{
    {"Enable", "Y"},
    {"IP_Address"},
    {"Port"},
    {"Slave_ID"},
    {"Type"},
    {"Address"},
    {"NPoint"},
    {"PollTime"},
    {"OnChange"},
    {"OnCMD", "N"},
    {"MaxError"},
    {"Position"},
    {"Bit"},
    {"Swap", "N"},
    {"SwapWord", "N"},
    {"Mnemonic"},
}};

// The attributes of the master's columns, in column order.
template<size_t N>
std::vector<ListAttribute> attributesOf(ModbusMaster master, const std::array<ListAttribute, N> &byField)
{
    std::vector<ListAttribute> attributes;
    for (int field = 1; field <= int(N); ++field) {
        if (modbusColumn(master, field) > 0)
            attributes.push_back(byField[size_t(field - 1)]);
    }
    return attributes;
}

} // namespace

const char *modbusRootName(ModbusMaster master)
{
    return master == ModbusMaster::Tcp ? "PROFINET_Master_to_Modbus_TCP_Master" : "EtherNetIP_to_Modbus";
}

QString modbusFileVersion(ModbusMaster master, int productType)
{
    const bool newer = master == ModbusMaster::Tcp ? productType == 103 : productType != 101 && productType != 201;
    return newer ? QStringLiteral("1.001") : QStringLiteral("1.000");
}

ModbusMasterLists freshModbusMasterLists(ModbusMaster master)
{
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
    result.lists = freshModbusMasterLists(master);
    pugi::xml_document document;
    switch (loadXmlFile(document, path)) {
    case XmlRead::Missing:
        return result;
    case XmlRead::Damaged:
        result.outcome = ModbusMasterFileRead::Outcome::Damaged;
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

    ModbusMasterLists lists = freshModbusMasterLists(master);
    const ListSectionRead read = readListSection(readSection, attributesOf(master, ReadAttributes), lists.read);
    const ListSectionRead write = readListSection(writeSection, attributesOf(master, WriteAttributes), lists.write);
    for (const auto &[section, name] : {std::pair {&read, "Modbus_Read"}, std::pair {&write, "Modbus_Write"}}) {
        if (section->missingRow > 0) {
            result.outcome = ModbusMasterFileRead::Outcome::MissingAttribute;
            result.faultSection = QString::fromLatin1(name);
            result.faultRow = section->missingRow;
            result.faultAttribute = QString::fromLatin1(section->missingAttribute);
            return result;
        }
    }

    // The Topic cells hold the stored indexes until they are turned into topics.
    const int topicColumn = modbusColumn(master, ModbusRead::Topic) - 1;
    for (QStringList &row : lists.read)
        row[topicColumn] = Get_Topic_From_Index(topics, toInt32(row[topicColumn]).value_or(-1));
    result.outcome = ModbusMasterFileRead::Outcome::Loaded;
    result.lists = std::move(lists);
    result.droppedRead = read.dropped;
    result.droppedWrite = write.dropped;
    return result;
}

bool writeModbusMasterAccess(ModbusMaster master, const ModbusMasterLists &lists, const QString &path,
    const QStringList &topics, int productType)
{
    AccessRows read = lists.read;
    const int topicColumn = modbusColumn(master, ModbusRead::Topic) - 1;
    for (QStringList &row : read) {
        if (row.size() <= topicColumn)
            row.resize(topicColumn + 1);
        row[topicColumn]
            = master == ModbusMaster::Tcp ? QString::number(Get_Index_From_Topic(topics, row[topicColumn])) : QString();
    }

    pugi::xml_document document;
    pugi::xml_node root = document.append_child(modbusRootName(master));
    const QString comment = QStringLiteral("SW_VERSION = ") + modbusFileVersion(master, productType);
    document.append_child(pugi::node_comment).set_value(comment.toUtf8().constData());
    const int key = modbusKeyColumn(master);
    writeListSection(root, "Modbus_Read", attributesOf(master, ReadAttributes), read, key);
    writeListSection(root, "Modbus_Write", attributesOf(master, WriteAttributes), lists.write, key);
    return saveXmlFile(document, path);
}
