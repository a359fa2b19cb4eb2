/*
 * Builds the converter's own device description as XML text in memory and saves it where the user
 * chooses. Export_Slave_GSDML asks for the place, Write_Slave_GSDML reads the parameters and
 * saves, and slaveGsdml composes the bytes by passing one GsdmlLines writer through the section
 * functions in document order. The writer keeps a stack of open elements, so each section must
 * close what it opens or all later lines land at the wrong level. Sections refer to one another
 * only through matching ID and TextId strings, so a renamed identifier has to change everywhere,
 * the table in writeTexts included.
 */
#include "profinet/SlaveGsdmlExport.h"

#include <array>
#include <initializer_list>
#include <vector>

#include <QDir>
#include <QFileInfo>

#include "common/AtomicFile.h"
#include "common/Messages.h"
#include "common/OutputError.h"
#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "common/ProjectFileReader.h"
#include "common/Text.h"
#include "platform/Platform.h"

namespace {

// What the description says of one product.
struct SlaveProduct {
    // Compared with the program's product type, and also the key under which Product_Table gives
    // the hardware code.
    int type;
    quint16 deviceId;
    const char *service; // the service the converter offers besides PROFINET
    const char *accessPointName; // IDT_NAME_DAP1
    const char *accessPointInfo; // IDT_INFO_DAP1
    const char *moduleNameSuffix; // follows the service in IDT_NAME_M_PB1
};

// The first entry also serves product types that are not listed, so it has to stay first.
constexpr std::array<SlaveProduct, 4> SlaveProducts {{
    {23, 0x0023, "MQTT Broker", "MQTTBrokerDevice", "Profinet MQTT Broker Adapter", " Device "},
    {122, 0x0122, "HTTP/REST Server", "HTTPRESTServerDevice", "Profinet HTTP/REST Server Adapter", " Device "},
    {222, 0x0222, "HTTP/REST Client", "HTTPRESTClientDevice", "Profinet HTTP/REST Client Adapter", " Device "},
    {300, 0x0300, "Programmable unit with PROFINET Slave Interface", "SandBox",
        "Programmable unit with PROFINET Slave Interface", " "},
}};

// Searches the table from the front: 122 finds the second entry, while an unlisted type such as
// 500 gets the first. The reference points into a constant table and stays valid for the whole
// run.
const SlaveProduct &slaveProduct(int productType)
{
    for (const SlaveProduct &product : SlaveProducts) {
        if (product.type == productType)
            return product;
    }
    return SlaveProducts[0];
}

// Goes through slaveProduct first, so that an unlisted type gets the code of type 23 and agrees
// with the device identifier and texts taken from the same entry.
QByteArray hardwareCode(int productType)
{
    return Product_Table(slaveProduct(productType).type).hardwareCode.toUtf8();
}

// Pads to four digits after converting to upper case, and adds the prefix last so that its "x"
// stays small: 0x0B7E gives "b7e", "B7E", "0B7E" and then "0x0B7E".
QByteArray hex16(quint16 value)
{
    return "0x" + QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

// Whether the UTF-8 bytes at the start of the text are a character that XML 1.0 does not allow: a control
// character other than tab, line feed and carriage return (not even as a reference), or U+FFFE and U+FFFF.
bool isForbiddenInXml(QByteArrayView utf8)
{
    // The text must not be empty. The cast keeps bytes from 0x80 up, the parts of multi-byte
    // characters, from counting as negative and so as control characters where char is signed.
    const auto lead = static_cast<unsigned char>(utf8.front());
    if (lead < 0x20)
        return lead != '\t' && lead != '\n' && lead != '\r';
    // U+FFFE and U+FFFF each take three bytes in UTF-8; escapedAttribute relies on that length
    // when it skips them.
    return utf8.startsWith("\xEF\xBF\xBE") || utf8.startsWith("\xEF\xBF\xBF");
}

// An attribute value as it stands between double quotes. Characters that XML 1.0 does not allow are left out;
// tab, line feed and carriage return are written as references, so that a reader gets them back as they were.
QByteArray escapedAttribute(const QByteArray &utf8)
{
    QByteArray escaped;
    escaped.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const QByteArrayView rest = QByteArrayView(utf8).sliced(i);
        if (isForbiddenInXml(rest)) {
            // Skips the rest of the character, with the loop's own step taking one byte: a control
            // character needs nothing more, a three-byte one needs 2. Skipping less would leave
            // stray continuation bytes in the output.
            i += static_cast<unsigned char>(rest.front()) < 0x20 ? 0 : 2;
            continue;
        }
        const char byte = utf8[i];
        switch (byte) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            // Only tab, line feed and carriage return still get here below 0x20, and become
            // "&#9;", "&#10;" and "&#13;". Written raw, an XML reader would turn them into blanks
            // in an attribute. Bytes of multi-byte characters pass through unchanged.
            if (static_cast<unsigned char>(byte) < 0x20)
                escaped += "&#" + QByteArray::number(int(byte)) + ';';
            else
                escaped += byte;
        }
    }
    return escaped;
}

// The value is plain UTF-8 text: startTag escapes it, so a value escaped beforehand would come out
// as "&amp;amp;".
struct Attribute {
    const char *name;
    QByteArray value;
};
using Attributes = std::initializer_list<Attribute>;

// Writes the description line by line: each element, closing tag and comment on a line of its own, indented by a
// tab per level, ending with CR LF.
class GsdmlLines {
public:
    // The UTF-8 byte-order mark has to precede everything, so it is set before any line is added.
    GsdmlLines() { m_text = "\xEF\xBB\xBF"; }

    // The depth of the stack is the indentation: with two elements open, a line starts with two
    // tabs. The content is written as given, without escaping.
    void line(const QByteArray &content) { m_text += QByteArray(qsizetype(m_open.size()), '\t') + content + "\r\n"; }
    void open(const char *name, Attributes attributes = {})
    {
        // Written before the name is pushed, so the start tag stands at its parent's level and
        // only its children move in.
        line(startTag(name, attributes) + '>');
        m_open.push_back(name);
    }
    void close()
    {
        // Needs an open element, since back() on an empty stack is undefined. Popping before
        // writing puts the closing tag at the same level as its start tag.
        const char *name = m_open.back();
        m_open.pop_back();
        line(QByteArray("</") + name + '>');
    }
    void empty(const char *name, Attributes attributes) { line(startTag(name, attributes) + "/>"); }
    // Unlike attribute values, the content is not escaped, so it must hold no "&" or "<"; the
    // fixed header texts meet this.
    void text(const char *name, const char *content)
    {
        line(QByteArray("<") + name + '>' + content + "</" + name + '>');
    }
    // An element that holds one empty element, on one line.
    void wrapped(const char *name, const char *inner, Attributes attributes)
    {
        line(QByteArray("<") + name + '>' + startTag(inner, attributes) + "/></" + name + '>');
    }
    // XML allows no "--" inside a comment, so the content must not contain one.
    void comment(const QByteArray &content) { line("<!--" + content + "-->"); }

    // Moves the text out, so this is the last call on a writer, made once every element is closed.
    QByteArray take() { return std::move(m_text); }

private:
    // Attributes appear in the order of the list, each after one blank; the tag is left open so
    // that the caller can end it with ">" or "/>".
    static QByteArray startTag(const char *name, Attributes attributes)
    {
        QByteArray tag = QByteArray("<") + name;
        for (const Attribute &attribute : attributes)
            tag += QByteArray(" ") + attribute.name + "=\"" + escapedAttribute(attribute.value) + '"';
        return tag;
    }

    QByteArray m_text;
    // Holds the pointers, not copies of the names, so a name must outlive its element; the callers
    // pass string literals.
    std::vector<const char *> m_open;
};

// Fixed for every product; the nested ISO15745Reference is closed first, then the header itself.
void writeProfileHeader(GsdmlLines &out)
{
    out.open("ProfileHeader");
    out.text("ProfileIdentification", "PROFINET Device Profile");
    out.text("ProfileRevision", "1.00");
    out.text("ProfileName", "Device Profile for PROFINET Devices");
    out.text("ProfileSource", "PROFIBUS Nutzerorganisation e. V. (PNO)");
    out.text("ProfileClassID", "Device");
    out.open("ISO15745Reference");
    out.text("ISO15745Part", "4");
    out.text("ISO15745Edition", "1");
    out.text("ProfileTechnology", "GSDML");
    out.close();
    out.close();
}

// Both arguments are text identifiers, not texts; their wording comes from writeTexts. Modules
// that also carry an order number write their ModuleInfo themselves.
void writeModuleInfo(GsdmlLines &out, const char *name, const char *info)
{
    out.open("ModuleInfo");
    out.empty("Name", {{"TextId", name}});
    out.empty("InfoText", {{"TextId", info}});
    out.close();
}

// Describes the head of the device: its own slot, the one usable module, and the interface with
// two ports. The product shows only in the order number, and the station name is used twice, as
// implementation type and as DNS-compatible name.
void writeAccessPoint(GsdmlLines &out, int productType, const QByteArray &stationName)
{
    const QByteArray code = hardwareCode(productType);
    out.open("DeviceAccessPointList");
    out.open("DeviceAccessPointItem",
        {{"PNIO_Version", "V2.3"}, {"RequiredSchemaVersion", "V2.25"}, {"ID", "IDD_1"}, {"PhysicalSlots", "0..4"},
            {"ModuleIdentNumber", "0x00000001"}, {"MinDeviceInterval", "64"}, {"ImplementationType", stationName},
            {"DNS_CompatibleName", stationName}, {"FixedInSlots", "0"}, {"ObjectUUID_LocalIndex", "1"},
            {"MultipleWriteSupported", "true"}, {"MaxSupportedRecordSize", "8192"},
            {"ParameterizationSpeedupSupported", "true"}, {"PowerOnToCommReady", "350"},
            {"DeviceAccessSupported", "true"}, {"SharedDeviceSupported", "true"}, {"CheckDeviceID_Allowed", "false"},
            {"NameOfStationNotTransferable", "true"}});
    out.open("ModuleInfo");
    out.empty("Name", {{"TextId", "IDT_NAME_DAP1"}});
    out.empty("InfoText", {{"TextId", "IDT_INFO_DAP1"}});
    out.empty("VendorName", {{"Value", "Brivex"}});
    out.empty("OrderNumber", {{"Value", code}});
    out.close();
    out.open("SubslotList");
    // The numbers 32768 to 32770 come back below as the SubslotNumber of the interface and the two
    // ports, and have to agree with them.
    out.empty("SubslotItem", {{"SubslotNumber", "0"}, {"TextId", "IDT_SUBSLOT_1"}});
    out.empty("SubslotItem", {{"SubslotNumber", "32768"}, {"TextId", "IDT_SUBSLOT_Interface"}});
    out.empty("SubslotItem", {{"SubslotNumber", "32769"}, {"TextId", "IDT_SUBSLOT_Port1"}});
    out.empty("SubslotItem", {{"SubslotNumber", "32770"}, {"TextId", "IDT_SUBSLOT_Port2"}});
    out.close();
    // The data limit is the sum of both directions: 1440 + 1440 = 2880.
    out.empty("IOConfigData", {{"MaxInputLength", "1440"}, {"MaxOutputLength", "1440"}, {"MaxDataLength", "2880"}});
    out.open("UseableModules");
    // The target is the ID of the ModuleItem in writeModule; the module is fixed in slot 1, next
    // to the access point in slot 0.
    out.empty("ModuleItemRef", {{"ModuleItemTarget", "IDM_1"}, {"FixedInSlots", "1"}});
    out.close();
    out.open("VirtualSubmoduleList");
    out.open("VirtualSubmoduleItem", {{"ID", "IDS_V1"}, {"SubmoduleIdentNumber", "0x00000000"}});
    out.empty("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    writeModuleInfo(out, "IDT_NAME_VS1", "IDT_INFO_VS1");
    out.close();
    out.close();
    out.open("SystemDefinedSubmoduleList");
    out.open("InterfaceSubmoduleItem",
        {{"ID", "IDS_I"}, {"SubmoduleIdentNumber", "0x00000001"}, {"SubslotNumber", "32768"}, {"TextId", "IDT_NAME_IS"},
            {"SupportedRT_Classes", "RT_CLASS_1"}, {"SupportedProtocols", "SNMP;LLDP"}, {"SupportedMibs", "MIB2"}});
    out.open("ApplicationRelations");
    out.empty("TimingProperties", {{"SendClock", "32"}, {"ReductionRatio", "1 2 4 8 16 32 64 128 256 512"}});
    out.close();
    out.close();
    // The two ports differ only in identifier, subslot and text, so the delays and the submodule
    // number stay the same for both.
    const auto port = [&out](const char *id, const char *subslot, const char *text) {
        out.empty("PortSubmoduleItem",
            {{"ID", id}, {"SubmoduleIdentNumber", "0x00000002"}, {"SubslotNumber", subslot}, {"TextId", text},
                {"MaxPortRxDelay", "350"}, {"MaxPortTxDelay", "160"}});
    };
    port("IDS_P1", "32769", "IDT_NAME_PS1");
    port("IDS_P2", "32770", "IDT_NAME_PS2");
    out.close();
    out.comment("This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters).");
    // This element goes into the file inside an XML comment, so a reader of the description does
    // not act on it.
    out.comment("<FieldbusIntegrationSlots MaxSupported=\"127\" Range=\"100..9999\"/>");
    out.close();
    out.close();
}

// Describes one two-byte record with a single setting, the reaction to a CPU stop. The setting's
// name, its value list and its menu entry are tied together by identifiers.
void writeParameterRecord(GsdmlLines &out)
{
    out.open("RecordDataList");
    out.open("ParameterRecordDataItem", {{"Index", "128"}, {"Length", "2"}});
    out.empty("Name", {{"TextId", "IDT_NAME_M1_IDT_REF_channel"}});
    out.empty("Const", {{"ByteOffset", "0"}, {"Data", "0x00,0x00"}});
    // Two bits could hold 0 to 3, but only 0 to 2 are allowed, one for each assignment in
    // writeValuesAndCategories. The default 2 therefore reads "Continue operation".
    out.empty("Ref",
        {{"TextId", "IDT_REF_reaction_to_cpu_stop"}, {"Visible", "true"}, {"DataType", "BitArea"}, {"ByteOffset", "0"},
            {"BitOffset", "0"}, {"BitLength", "2"}, {"DefaultValue", "2"}, {"AllowedValues", "0..2"},
            {"ValueItemTarget", "IDV_reaction_to_cpu_stop"}, {"ID", "IDT_REF_reaction_to_cpu_stop"}});
    // The first menu item leads to the second through MenuTarget, and the second to the setting
    // through ParameterTarget, which must equal the ID of the Ref above.
    out.open("MenuList");
    out.open("MenuItem", {{"ID", "IDT_NAME_M1_IDT_REF_channel"}});
    out.empty("Name", {{"TextId", "IDT_NAME_M1_IDT_REF_channel"}});
    out.empty("MenuRef", {{"MenuTarget", "IDT_NAME_M1_Base_Parameters"}});
    out.close();
    out.open("MenuItem", {{"ID", "IDT_NAME_M1_Base_Parameters"}});
    out.empty("Name", {{"TextId", "IDT_NAME_M1_Base_Parameters"}});
    out.empty("ParameterRef", {{"ParameterTarget", "IDT_REF_reaction_to_cpu_stop"}});
    out.close();
    out.close();
    out.close();
    out.close();
}

// The two data lengths are the only variable values here. The ID of the ModuleItem is what the
// access point's UseableModules refers to.
void writeModule(GsdmlLines &out, const SlaveParams &params)
{
    out.open("ModuleList");
    out.comment("The \"normal\" module carrying the FAP.");
    out.open("ModuleItem", {{"ID", "IDM_1"}, {"ModuleIdentNumber", "0x00000001"}});
    out.open("ModuleInfo");
    out.empty("Name", {{"TextId", "IDT_NAME_M1"}});
    out.empty("InfoText", {{"TextId", "IDT_INFO_M1"}});
    out.empty("OrderNumber", {{"Value", "12345-0040-M"}});
    out.close();
    out.open("VirtualSubmoduleList");
    out.open("VirtualSubmoduleItem", {{"ID", "IDM_1"}, {"SubmoduleIdentNumber", "0x00000001"}});
    out.open("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    // The lengths are written in decimal as they stand in the parameters, so the default gives
    // Length="1438".
    out.wrapped("Input", "DataItem",
        {{"DataType", "OctetString"}, {"Length", QByteArray::number(params.inputLength)}, {"TextId", "IDT_Input_1"}});
    out.wrapped("Output", "DataItem",
        {{"DataType", "OctetString"}, {"Length", QByteArray::number(params.outputLength)}, {"TextId", "IDT_Output_1"}});
    out.close();
    writeParameterRecord(out);
    writeModuleInfo(out, "IDT_NAME_M1", "IDT_INFO_M1");
    out.close();
    out.close();
    out.close();
    out.close();
}

// The ID of the value item is the ValueItemTarget of the setting in writeParameterRecord, and each
// Content is a number that setting can take.
void writeValuesAndCategories(GsdmlLines &out)
{
    out.open("ValueList");
    out.open("ValueItem", {{"ID", "IDV_reaction_to_cpu_stop"}});
    out.open("Assignments");
    out.empty("Assign", {{"TextId", "IDT_ASSIGN_do_set_substitude_values"}, {"Content", "0"}});
    out.empty("Assign", {{"TextId", "IDT_ASSIGN_do_values_will_hold"}, {"Content", "1"}});
    out.empty("Assign", {{"TextId", "IDT_ASSIGN_do_continue_counting"}, {"Content", "2"}});
    out.close();
    out.close();
    out.close();
    out.open("CategoryList");
    // Each kind completes three identifiers, for DI "IDC_DI", "IDT_CATEGORY_DI" and "IDT_INFO_DI";
    // a further kind needs its last two in writeTexts as well.
    for (const char *kind : {"DI", "DO"}) {
        out.open("CategoryItem", {{"ID", QByteArray("IDC_") + kind}, {"TextId", QByteArray("IDT_CATEGORY_") + kind}});
        out.empty("InfoText", {{"TextId", QByteArray("IDT_INFO_") + kind}});
        out.close();
    }
    out.close();
}

// Gives the wording for each TextId the other sections use; a new TextId there needs an entry in
// one of the two tables here.
void writeTexts(GsdmlLines &out, const SlaveProduct &product)
{
    // A QByteArray rather than a plain pointer, so that "+" below joins texts.
    const QByteArray service = product.service;
    // The size must match the number of entries: one too many does not compile, while one too few
    // leaves an empty pair that would be written as a Text element without identifier or value.
    const std::array<std::pair<const char *, QByteArray>, 37> texts {{
        {"IDT_INFO_Device", "Brivex Gateways"},
        {"IDT_NAME_DAP1", product.accessPointName},
        {"IDT_INFO_DAP1", product.accessPointInfo},
        {"IDT_SUBSLOT_1", "Subslot 1"},
        {"IDT_SUBSLOT_Interface", "Interface"},
        {"IDT_SUBSLOT_Port1", "Port 1"},
        {"IDT_SUBSLOT_Port2", "Port 2"},
        {"IDT_RECORD_NAME_Head", "Parameters of head module"},
        {"IDT_REF_Power", "Percent power"},
        {"IDT_NAME_VS1", "Submodule V1"},
        {"IDT_INFO_VS1", "Description of submodule V1"},
        {"IDT_NAME_IS", "I"},
        {"IDT_NAME_PS1", "P1"},
        {"IDT_NAME_PS2", "P2"},
        {"IDT_NAME_M1", "Module"},
        {"IDT_INFO_M1", "device " + service},
        {"IDT_NAME_FAP", "FAP for " + service},
        {"IDT_INFO_FAP", "Description of FAP for " + service},
        {"IDT_RECORD_NAME_SlotCluster", "Parameters of the FAP"},
        {"IDT_REF_SlotClusterBegin", "Beginning of slot cluster"},
        {"IDT_NAME_M_PB1", service + product.moduleNameSuffix},
        {"IDT_INFO_M_PB1", "Description of " + service},
        {"IDT_NAME_S_PB1", "Module of a " + service},
        {"IDT_INFO_S_PB1", "Description of module of a " + service},
        {"IDT_PB_Input", "Digital input " + service},
        {"IDT_PB_InputBit0", "Digital input bit " + service},
        {"IDT_NAME_S1", "Submodule 1"},
        {"IDT_INFO_S1", "Description of submodule 1"},
        {"IDT_Input_1", "Input byte"},
        {"IDT_Output_1", "Output word"},
        {"IDT_CATEGORY_DI", "Digital Input"},
        {"IDT_INFO_DI", "Description of digital input"},
        {"IDT_CATEGORY_DO", "Digital output"},
        {"IDT_INFO_DO", "Description of digital output"},
        {"IDT_NAME_M1_IDT_REF_channel", "Canale x"},
        {"IDT_REF_reaction_to_cpu_stop", "Reaction to CPU STOP"},
        {"IDT_NAME_M1_Base_Parameters", "Base Parameters"},
    }};
    // The value before the text identifier.
    const std::array<std::pair<const char *, const char *>, 3> assignmentTexts {{
        {"IDT_ASSIGN_do_set_substitude_values", "Output substitute value"},
        {"IDT_ASSIGN_do_values_will_hold", "Keep last value"},
        {"IDT_ASSIGN_do_continue_counting", "Continue operation"},
    }};
    out.open("ExternalTextList");
    out.open("PrimaryLanguage");
    for (const auto &[id, value] : texts)
        out.empty("Text", {{"TextId", id}, {"Value", value}});
    // The order of attributes means nothing in XML; it changes only the bytes of the file.
    for (const auto &[id, value] : assignmentTexts)
        out.empty("Text", {{"Value", value}, {"TextId", id}});
    out.close();
    out.close();
}

} // namespace

// Reads the same table entry as the DeviceID attribute in slaveGsdml, so both agree; an unlisted
// type gives 0x0023.
quint16 slaveDeviceId(int productType)
{
    return slaveProduct(productType).deviceId;
}

QString gsdmlNameFixedPart1(int productType)
{
    return QStringLiteral("GSDML-V2.31-Brivex-") + QString::fromUtf8(hardwareCode(productType));
}

// An invalid date turns into an empty text, which leaves "-.xml".
QString gsdmlNameFixedPart2(QDate date)
{
    return u'-' + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".xml");
}

// With the user part "Line1" or "_Line1" the middle becomes "_Line1" either way. Only the test for
// blanks trims; the part itself goes in as typed.
QString composeGsdmlFileName(const QString &fixedPart1, const QString &userPart, const QString &fixedPart2)
{
    if (trimText(userPart).isEmpty())
        return fixedPart1 + fixedPart2;
    if (userPart.startsWith(u'_'))
        return fixedPart1 + userPart + fixedPart2;
    return fixedPart1 + u'_' + userPart + fixedPart2;
}

SlaveParams Read_Slave_Params()
{
    SlaveParams params;
    const ProjectFileReader parGen(state().File_ParGen);
    // One fallback covers both a missing key and a text that is no number, and each length falls
    // back on its own.
    const auto length
        = [&parGen](const char *key) { return toInt32(parGen.text(key)).value_or(DefaultSlaveDataLength); };
    // The keys cross over: the IN count sizes the Output item and the OUT count the Input item.
    // Assigning them by name would swap the two directions in the module.
    params.outputLength = length("PROFINET_NB_IN");
    params.inputLength = length("PROFINET_NB_OUT");
    const QString stationName = parGen.text("PROFINET_NAME_STA");
    // A blank name leaves the default from SlaveParams in place.
    if (!trimText(stationName).isEmpty())
        params.stationName = stationName;
    return params;
}

// Works only in memory and takes the variable values from its arguments, so it can run without a
// project or a target file. The section calls stand in the order of the elements in the document.
QByteArray slaveGsdml(int productType, const SlaveParams &params)
{
    const SlaveProduct &product = slaveProduct(productType);
    GsdmlLines out;
    // The XML declaration must come first, directly after the byte-order mark; even a comment
    // before it would make the document ill-formed.
    out.line(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    out.comment("A fieldbus integration example.");
    const QByteArray deviceProfile = "http://www.profibus.com/GSDML/2003/11/DeviceProfile";
    // schemaLocation is a pair, the namespace and then the schema's place, so the raw string
    // begins with the blank that parts them; being raw, it also keeps the backslashes.
    out.open("ISO15745Profile",
        {{"xmlns", deviceProfile}, {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
            {"xsi:schemaLocation", deviceProfile + R"( ..\xsd\GSDML-DeviceProfile-v2.31.xsd)"}});
    writeProfileHeader(out);
    out.open("ProfileBody");
    // For type 23 the device identifier is written as "0x0023".
    out.open("DeviceIdentity", {{"VendorID", hex16(ProfinetVendorId)}, {"DeviceID", hex16(product.deviceId)}});
    out.empty("InfoText", {{"TextId", "IDT_INFO_Device"}});
    out.empty("VendorName", {{"Value", "Brivex"}});
    out.close();
    out.open("DeviceFunction");
    out.empty("Family", {{"MainFamily", "Gateway"}, {"ProductFamily", hardwareCode(productType)}});
    out.close();
    out.open("ApplicationProcess");
    writeAccessPoint(out, productType, params.stationName.toUtf8());
    writeModule(out, params);
    writeValuesAndCategories(out);
    writeTexts(out, product);
    out.close();
    out.close();
    out.close();
    return out.take();
}

// The complete description is built before the target is touched, so damaged parameters throw
// while an existing file is still as it was.
void Write_Slave_GSDML(const QString &path)
{
    const QByteArray bytes = slaveGsdml(state().Product_Type, Read_Slave_Params());
    if (const SaveResult saved = saveFileAtomically(path, bytes, SaveTarget::Chosen); !saved)
        throw outputError(2812, {QDir::toNativeSeparators(path)}, saved.fault());
}

// A cancelled dialog, or any answer but Yes to the question about replacing, ends the export with
// nothing written.
void Export_Slave_GSDML(const QString &fileName)
{
    const QString chosen = platform().getSaveFileName(
        {QString(), state().Project_Dir, fileName, QStringLiteral("PROFINET XML (*.xml) (%1)").arg(fileName)});
    if (chosen.isEmpty())
        return;
    // Only the folder of the choice counts, so the path can differ from the one the dialog
    // returned; the check for an existing file therefore follows on this path.
    const QString path = QFileInfo(chosen).dir().filePath(fileName);
    if (QFileInfo::exists(path)
        && showText(MessageKind::Confirmation, 2811, MessageButton::Yes | MessageButton::No) != MessageButton::Yes)
        return;
    // Shows faults in reading the parameters as well as in saving, since both arrive as
    // OutputError; other exceptions pass on to the caller.
    try {
        Write_Slave_GSDML(path);
    } catch (const OutputError &error) {
        showOutputError(error);
    }
}
