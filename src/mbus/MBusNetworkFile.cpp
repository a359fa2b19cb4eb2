#include "mbus/MBusNetworkFile.h"

#include <charconv>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "common/Text.h"
#include "common/XmlFile.h"
#include "common/XmlStreamWriter.h"
#include "mbus/MBusAttributes.h"

namespace {

// A required attribute is missing or not a number: the file is not read.
struct Lacking {
    const char *attribute;
};

namespace NA = NodeAttribute;
namespace VA = VariableAttribute;

// The editor reads its whole numbers as 32-bit integers.
class Element : public MBusAttributes {
public:
    explicit Element(const MBusAttributes &attributes) : MBusAttributes(attributes) { }

    QString requiredText(int id) const
    {
        const std::optional<std::string_view> value = text(id);
        if (!value)
            throw Lacking {name(id)};
        return QString::fromUtf8(value->data(), qsizetype(value->size()));
    }
    QString optionalText(int id) const
    {
        const std::string_view value = text(id).value_or(std::string_view());
        return QString::fromUtf8(value.data(), qsizetype(value.size()));
    }
    std::optional<int> integer(int id) const
    {
        const std::optional<std::string_view> value = text(id);
        return value ? toInt32(*value) : std::nullopt;
    }
    int integer(int id, int fallback) const { return integer(id).value_or(fallback); }
    int requiredInteger(int id) const
    {
        const std::optional<int> value = integer(id);
        if (!value)
            throw Lacking {name(id)};
        return *value;
    }
    // A byte field keeps the number's low byte.
    quint8 byte(int id, int fallback = 0) const { return quint8(integer(id, fallback)); }
};

template<class Each> void forEachElement(const pugi::xml_node &parent, Each &&each)
{
    for (const pugi::xml_node &child : parent.children()) {
        if (child.type() == pugi::node_element)
            each(child);
    }
}

TVariabile readVariable(const Element &e)
{
    TVariabile v;
    v.Enable = e.isOne(VA::Enable);
    v.Description = e.requiredText(VA::Desc);
    v.Type_Of_Data = e.requiredInteger(VA::Type);
    v.Function_Field = e.requiredInteger(VA::Fun_Field);
    v.Dimension = e.requiredInteger(VA::Dim);
    v.Unita = e.integer(VA::Unit, 0);
    v.Scale = e.isOne(VA::Scale);
    const std::optional<qint64> storageNumber = e.number(VA::StoNumber);
    if (storageNumber && *storageNumber >= 0 && *storageNumber <= 0xFFFFFFFFLL)
        v.Storage_Number = quint32(*storageNumber);
    v.Tariff = e.integer(VA::Tariff, 0);
    v.VIFE = e.byte(VA::VIFE);
    v.BCDtoINT = e.isOne(VA::BCDtoINT);
    v.SWAP = e.byte(VA::SWAP);
    v.VIF_ASCII = e.optionalText(VA::VIF_ASCII);
    v.Length = e.integer(VA::Length, 0);
    v.TP_Mod_Regs = e.isOne(VA::TP_Mod_Regs);
    v.ForceInteger32 = e.isOne(VA::ForceInteger32);
    v.Post_Operation = e.byte(VA::Post_Operation);
    v.Conv_Float = e.isOne(VA::Conv_Float);
    v.Position = e.byte(VA::Position, 1);
    return v;
}

TNodo readNode(const pugi::xml_node &element)
{
    const Element e(MBusAttributes::ofNode(element));
    TNodo n;
    n.MBus_Type = 1;
    n.Enable = e.integer(NA::Enable_Node, 1) != 0;
    n.Description = e.requiredText(NA::Descrizione);
    n.Node_ID_Type = e.byte(NA::Node_ID_Type);
    // The older files hold one address, of the node's kind; the other address is then 1.
    if (const std::optional<int> id = e.integer(NA::ID)) {
        n.Node_ID_Primary = n.Node_ID_Type == 0 ? *id : 1;
        n.Node_ID_Secondary = n.Node_ID_Type == 0 ? 1 : *id;
    } else {
        n.Node_ID_Primary = e.integer(NA::ID_Primary, 1);
        n.Node_ID_Secondary = e.integer(NA::ID_Secondary, 1);
    }
    n.Send_SNK = e.byte(NA::Send_SND_NKE);
    n.Reset_App = e.byte(NA::Reset_App);
    n.Node_State = e.byte(NA::Node_State);
    n.Ident_Num = e.byte(NA::Ident_Num);
    n.BCDtoINT_IN = e.byte(NA::BCDtoINT_IN);
    n.Swap_Ident = e.integer(NA::Swap_IN, 0);
    n.Var_List_Type = e.byte(NA::Var_List_Type);
    n.Cut_After = e.byte(NA::Cut_After);
    n.Enable_MS = e.byte(NA::Enable_Manufacturer_Specific_Data);
    n.MSD_Length = e.byte(NA::MSD_Length);
    n.MSD_Offset = e.byte(NA::MSD_Offset);
    n.Enable_AN = e.byte(NA::Enable_Access_Number);
    n.Reset_App_Code = e.optionalText(NA::Reset_App_Code);
    forEachElement(element, [&](const pugi::xml_node &variable) {
        n.Var_List.push_back(readVariable(Element(MBusAttributes::ofVariable(variable))));
    });
    return n;
}

// Numbers go into the file through one small buffer.
class NumberText {
public:
    const char *operator()(qint64 value)
    {
        const auto end = std::to_chars(m_text, m_text + sizeof m_text - 1, value).ptr;
        *end = '\0';
        return m_text;
    }

private:
    char m_text[24];
};

const char *oneZero(bool value)
{
    return value ? "1" : "0";
}

} // namespace

MBusNetworkRead readMBusNetwork(const QString &path)
{
    MBusNetworkRead result;
    pugi::xml_document document;
    switch (loadXmlFile(document, path)) {
    case XmlRead::Missing:
        return result;
    case XmlRead::Damaged:
        result.outcome = MBusNetworkRead::Outcome::Damaged;
        return result;
    case XmlRead::Loaded:
        break;
    }
    try {
        forEachElement(
            rootElement(document), [&](const pugi::xml_node &node) { result.network.push_back(readNode(node)); });
    } catch (const Lacking &lacking) {
        result.network.clear();
        result.outcome = MBusNetworkRead::Outcome::Lacking;
        result.lackedAttribute = QString::fromLatin1(lacking.attribute);
        return result;
    }
    result.outcome = MBusNetworkRead::Outcome::Loaded;
    return result;
}

bool writeMBusNetwork(const MBusNetwork &network, const QString &path)
{
    XmlStreamWriter xml(path);
    NumberText number;
    xml.startElement("M-Bus_Network");
    for (const TNodo &n : network) {
        xml.startElement("Nodo");
        xml.attribute("Enable_Node", oneZero(n.Enable));
        xml.attribute("ID_Primary", number(n.Node_ID_Primary));
        xml.attribute("ID_Secondary", number(n.Node_ID_Secondary));
        xml.attribute("Descrizione", n.Description);
        xml.attribute("Send_SND_NKE", number(n.Send_SNK));
        xml.attribute("Reset_App", number(n.Reset_App));
        xml.attribute("Node_State", number(n.Node_State));
        xml.attribute("Ident_Num", number(n.Ident_Num));
        xml.attribute("BCDtoINT_IN", number(n.BCDtoINT_IN));
        xml.attribute("Swap_IN", number(n.Swap_Ident));
        xml.attribute("Node_ID_Type", number(n.Node_ID_Type));
        xml.attribute("Var_List_Type", number(n.Var_List_Type));
        xml.attribute("Cut_After", number(n.Cut_After));
        xml.attribute("Enable_Manufacturer_Specific_Data", number(n.Enable_MS));
        xml.attribute("MSD_Length", number(n.MSD_Length));
        xml.attribute("MSD_Offset", number(n.MSD_Offset));
        xml.attribute("Enable_Access_Number", number(n.Enable_AN));
        xml.attribute("Reset_App_Code", n.Reset_App_Code);
        for (const TVariabile &v : n.Var_List) {
            xml.startElement("Variabile");
            xml.attribute("Enable", oneZero(v.Enable));
            xml.attribute("Desc", v.Description);
            xml.attribute("Type", number(v.Type_Of_Data));
            xml.attribute("Fun_Field", number(v.Function_Field));
            xml.attribute("Dim", number(v.Dimension));
            xml.attribute("Unit", number(v.Unita));
            xml.attribute("Scale", oneZero(v.Scale));
            xml.attribute("StoNumber", number(v.Storage_Number));
            xml.attribute("Tariff", number(v.Tariff));
            xml.attribute("VIFE", number(v.VIFE));
            xml.attribute("BCDtoINT", oneZero(v.BCDtoINT));
            xml.attribute("SWAP", number(v.SWAP));
            xml.attribute("VIF_ASCII", v.VIF_ASCII);
            xml.attribute("Length", number(v.Length));
            xml.attribute("TP_Mod_Regs", oneZero(v.TP_Mod_Regs));
            xml.attribute("ForceInteger32", oneZero(v.ForceInteger32));
            xml.attribute("Post_Operation", number(v.Post_Operation));
            xml.attribute("Conv_Float", oneZero(v.Conv_Float));
            xml.attribute("Position", number(v.Position));
            xml.endElement();
        }
        xml.endElement();
    }
    xml.endElement();
    xml.comment("SW_VERSION = 1.000");
    return xml.commit();
}
