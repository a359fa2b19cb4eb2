/*
 * Turns M_Bus.xml into a network and back. Reading parses the file, walks the elements below the
 * root as nodes and their child elements as variables, and takes the attributes through a small
 * wrapper that supplies fallbacks or throws when a required one is missing. That exception crosses
 * all the nested readers and is caught in one place, which drops the nodes read so far. Writing
 * streams the network out under the attribute names that the reader knows, so both sides must
 * change together.
 */
#include "mbus/MBusNetworkFile.h"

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
    // The attribute's name, which becomes the parameter of the fault shown to the user.
    const char *attribute;
};
constexpr int LackingText = 3999;

namespace NA = NodeAttribute;
namespace VA = VariableAttribute;

// The editor reads its whole numbers as 32-bit integers.
class Element : public MBusAttributes {
public:
    explicit Element(const MBusAttributes &attributes) : MBusAttributes(attributes) { }

    // Throws only when the attribute gives no value at all; the text itself is not checked.
    QString requiredText(int id) const
    {
        const std::optional<std::string_view> value = text(id);
        if (!value)
            throw Lacking {name(id)};
        return QString::fromUtf8(value->data(), qsizetype(value->size()));
    }
    QString optionalText(int id) const
    {
        // A missing attribute reads as an empty text, so the caller cannot tell the two apart.
        const std::string_view value = text(id).value_or(std::string_view());
        return QString::fromUtf8(value.data(), qsizetype(value.size()));
    }
    std::optional<int> integer(int id) const
    {
        const std::optional<std::string_view> value = text(id);
        // Empty both for a missing attribute and for text that toInt32 does not accept, so the
        // fallbacks below cover either case, and requiredInteger refuses either.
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

// Visits the direct children only, in file order, and passes over comments and text between the
// elements.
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
    // Type, Fun_Field and Dim must be numbers, but their range is not checked here: an index
    // outside its list reaches the network as it is.
    v.Type_Of_Data = e.requiredInteger(VA::Type);
    v.Function_Field = e.requiredInteger(VA::Fun_Field);
    v.Dimension = e.requiredInteger(VA::Dim);
    v.Unita = e.integer(VA::Unit, 0);
    v.Scale = e.isOne(VA::Scale);
    // Read as a wide number because the field is unsigned: 4294967295 is valid here but would not
    // fit the 32-bit integers used elsewhere. A value outside 0..4294967295 leaves the field at 0.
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
    // A record's place counts from 1 when the file does not give one, unlike the other byte
    // fields, which fall back to 0.
    v.Position = e.byte(VA::Position, 1);
    return v;
}

TNodo readNode(const pugi::xml_node &element)
{
    const Element e(MBusAttributes::ofNode(element));
    TNodo n;
    n.MBus_Type = 1;
    // Any number but 0 enables the node, and so does a missing or unreadable attribute.
    n.Enable = e.integer(NA::Enable_Node, 1) != 0;
    n.Description = e.requiredText(NA::Descrizione);
    // Must be read before the addresses, since it decides which of the two a single ID attribute
    // fills.
    n.Node_ID_Type = e.byte(NA::Node_ID_Type);
    // The older files hold one address, of the node's kind; the other address is then 1.
    if (const std::optional<int> id = e.integer(NA::ID)) {
        // With type 0, an ID of 5 gives primary 5 and secondary 1; with type 1, an ID of 12345678
        // gives primary 1 and secondary 12345678.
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
    // The variables keep their file order, which is also their order in the data image. A Lacking
    // thrown for one of them leaves through this call and gives up the whole network, not just the
    // node.
    forEachElement(element, [&](const pugi::xml_node &variable) {
        n.Var_List.push_back(readVariable(Element(MBusAttributes::ofVariable(variable))));
    });
    return n;
}

const char *oneZero(bool value)
{
    return value ? "1" : "0";
}

} // namespace

MBusNetworkRead readMBusNetwork(const QString &path)
{
    // Starts as Missing with an empty network, so the case of an absent file returns it unchanged.
    MBusNetworkRead result;
    pugi::xml_document document;
    XmlFault fault;
    switch (loadXmlFile(document, path, fault)) {
    case XmlRead::Missing:
        return result;
    case XmlRead::Damaged:
        result.outcome = MBusNetworkRead::Outcome::Damaged;
        result.fault = xmlDamageReason(fault);
        return result;
    case XmlRead::Loaded:
        break;
    }
    return readMBusNetwork(document);
}

MBusNetworkRead readMBusNetwork(const pugi::xml_document &document)
{
    MBusNetworkRead result;
    try {
        forEachElement(
            rootElement(document), [&](const pugi::xml_node &node) { result.network.push_back(readNode(node)); });
    } catch (const Lacking &lacking) {
        // The nodes before the faulty one are already in the list; without this the caller would
        // get part of a network.
        result.network.clear();
        result.outcome = MBusNetworkRead::Outcome::Lacking;
        result.fault = {LackingText, {QString::fromLatin1(lacking.attribute)}};
        return result;
    }
    result.outcome = MBusNetworkRead::Outcome::Loaded;
    return result;
}

// Each attribute is written even at its default value. The wired type and the wireless fields are
// left out: the reader sets the former itself and leaves the latter empty.
SaveResult writeMBusNetwork(const MBusNetwork &network, const QString &path)
{
    XmlStreamWriter xml(path);
    xml.startElement("M-Bus_Network");
    for (const TNodo &n : network) {
        xml.startElement("Nodo");
        xml.attribute("Enable_Node", oneZero(n.Enable));
        // Both addresses are written and no ID attribute, so reading the file back takes the
        // branch that keeps both, whichever kind the node uses.
        xml.numberAttribute("ID_Primary", n.Node_ID_Primary);
        xml.numberAttribute("ID_Secondary", n.Node_ID_Secondary);
        xml.attribute("Descrizione", n.Description);
        xml.numberAttribute("Send_SND_NKE", n.Send_SNK);
        xml.numberAttribute("Reset_App", n.Reset_App);
        xml.numberAttribute("Node_State", n.Node_State);
        xml.numberAttribute("Ident_Num", n.Ident_Num);
        xml.numberAttribute("BCDtoINT_IN", n.BCDtoINT_IN);
        xml.numberAttribute("Swap_IN", n.Swap_Ident);
        xml.numberAttribute("Node_ID_Type", n.Node_ID_Type);
        xml.numberAttribute("Var_List_Type", n.Var_List_Type);
        xml.numberAttribute("Cut_After", n.Cut_After);
        xml.numberAttribute("Enable_Manufacturer_Specific_Data", n.Enable_MS);
        xml.numberAttribute("MSD_Length", n.MSD_Length);
        xml.numberAttribute("MSD_Offset", n.MSD_Offset);
        xml.numberAttribute("Enable_Access_Number", n.Enable_AN);
        xml.attribute("Reset_App_Code", n.Reset_App_Code);
        // Disabled variables are written too, as are disabled nodes; the flag alone tells them
        // apart on the next reading.
        for (const TVariabile &v : n.Var_List) {
            xml.startElement("Variabile");
            xml.attribute("Enable", oneZero(v.Enable));
            xml.attribute("Desc", v.Description);
            xml.numberAttribute("Type", v.Type_Of_Data);
            xml.numberAttribute("Fun_Field", v.Function_Field);
            xml.numberAttribute("Dim", v.Dimension);
            xml.numberAttribute("Unit", v.Unita);
            xml.attribute("Scale", oneZero(v.Scale));
            xml.numberAttribute("StoNumber", v.Storage_Number);
            xml.numberAttribute("Tariff", v.Tariff);
            xml.numberAttribute("VIFE", v.VIFE);
            xml.attribute("BCDtoINT", oneZero(v.BCDtoINT));
            xml.numberAttribute("SWAP", v.SWAP);
            xml.attribute("VIF_ASCII", v.VIF_ASCII);
            xml.numberAttribute("Length", v.Length);
            xml.attribute("TP_Mod_Regs", oneZero(v.TP_Mod_Regs));
            xml.attribute("ForceInteger32", oneZero(v.ForceInteger32));
            xml.numberAttribute("Post_Operation", v.Post_Operation);
            xml.attribute("Conv_Float", oneZero(v.Conv_Float));
            xml.numberAttribute("Position", v.Position);
            xml.endElement();
        }
        xml.endElement();
    }
    xml.endElement();
    // Placed after the root element is closed, so it stands behind the network; the reader passes
    // over it because it is not an element.
    xml.comment("SW_VERSION = 1.000");
    return xml.commit();
}
