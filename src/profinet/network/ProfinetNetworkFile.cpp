/*
 * Saves a PROFINET network as XML and builds it again from that XML. Saving walks devices, slots,
 * subslots and parameters in list order and streams one element for each. Loading parses the whole
 * document, decodes the description each device names, lets the device rebuild itself from it, and
 * then lays the saved attributes over the result from the top down. Elements are paired with the
 * rebuilt lists by position, so the order written is the order that must be read. One
 * AttributeReader serves the whole load, and a single fault in it discards every device.
 */
#include "profinet/network/ProfinetNetworkFile.h"

#include <algorithm>

#include <QFileInfo>

#include <pugixml.hpp>

#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/XmlFile.h"
#include "common/XmlStreamWriter.h"
#include "profinet/gsdml/TGSDML.h"

namespace {

// Ident numbers and the API are 32-bit unsigned and written as the same bits taken as a signed number.
void addUnsigned(XmlStreamWriter &xml, const char *name, std::uint32_t value)
{
    // Values up to 2147483647 look the same in the file; 4294967295 is written as -1.
    xml.numberAttribute(name, std::int32_t(value));
}

// Finds the index on the device's access point, looked up by ID when the device has one and by
// name otherwise. It is 1 without a description, without an access point list or without a match.
// The load does not read the attribute back.
int objectUuidLocalIndex(const TPROFINET_Device &device)
{
    if (!device.FGSDML || !device.FGSDML->ProfileBody.ApplicationProcess.DeviceAccessPointList)
        return 1;
    const TDeviceAccessPointList &list = *device.FGSDML->ProfileBody.ApplicationProcess.DeviceAccessPointList;
    const std::string category = device.FDeviceCategoryRef.toStdString();
    const TDeviceAccessPointItem *accessPoint = device.FDeviceNameID.isEmpty()
        ? list.Get_DeviceAccessPointItem(device.FDeviceName.toStdString(), category, *device.FGSDML)
        : list.Get_DeviceAccessPointItemByID(device.FDeviceNameID.toStdString(), category, *device.FGSDML);
    return accessPoint ? accessPoint->ObjectUUID_LocalIndex : 1;
}

// Groups and parameters keep their list order because readParameters pairs them by position. It
// takes back only Value and Mnemonic; the other attributes come from the description again.
void writeParameters(XmlStreamWriter &xml, const std::vector<TParametersGroup> &groups)
{
    xml.startElement("Parameters");
    for (const TParametersGroup &group : groups) {
        xml.startElement("ParamGroup");
        xml.attribute("GroupName", group.FGroupName);
        xml.numberAttribute("Index", group.FInd);
        xml.attribute("DataConst", group.FDataConst);
        xml.numberAttribute("DataByteOffset", group.FDataByteOffset);
        xml.numberAttribute("Length", group.FLength);
        for (const TParam &param : group.Parameters_List) {
            xml.startElement("Param");
            xml.attribute("Value", param.FValue);
            xml.attribute("Mnemonic", param.FMnemonic);
            xml.numberAttribute("ByteOffset", param.FByteOffset);
            xml.numberAttribute("BitOffset", param.FBitOffset);
            xml.numberAttribute("BitLength", param.FBitLength);
            xml.attribute("Name", param.FName);
            xml.numberAttribute("Length", param.FLength);
            xml.attribute("DataType", param.FDataType);
            xml.attribute("DefaultValue", param.FDefaultValue);
            xml.endElement();
        }
        xml.endElement();
    }
    xml.endElement();
}

void writeSubslot(XmlStreamWriter &xml, const TPROFINET_Subslot &subslot)
{
    // Null for an empty subslot. The element is still written, with an empty ID and zeros, because
    // dropping it would change the count and make the load ignore all subslots of the slot.
    const TPROFINET_Submodule *submodule = subslot.Selected_SubModule.get();
    xml.startElement("Subslot");
    xml.numberAttribute("SubslotNumber", subslot.FSubslotNum);
    xml.attribute("Submodule_ID", submodule ? submodule->FID : QString());
    addUnsigned(xml, "Submodule_IdentNumber", submodule ? submodule->FIdentNumber : 0);
    xml.numberAttribute("Submodule_LenIN", submodule ? submodule->FDataLenIn : 0);
    xml.numberAttribute("Submodule_LenOUT", submodule ? submodule->FDataLenOut : 0);
    addUnsigned(xml, "API", submodule ? submodule->FAPI : 0);
    xml.attribute("ParameterizationDisallowed", submodule && submodule->FParameterizationDisallowed ? "true" : "false");
    xml.numberAttribute("StartAddIn", subslot.FStartAddIn);
    xml.numberAttribute("QuantityIn", subslot.FQuantityIn);
    xml.numberAttribute("StartAddOut", subslot.FStartAddOut);
    xml.numberAttribute("QuantityOut", subslot.FQuantityOut);
    // The load compares with exactly "Y", so the letter must match in both places; the device
    // flags use "1" in the same way.
    xml.attribute("Status", subslot.FStatus ? "Y" : "N");
    xml.attribute("Word_Pos", subslot.FWord_Pos ? "Y" : "N");
    xml.attribute("Mnemonic", subslot.FMnemonic);
    // Without groups there is no Parameters element. The load then gets a null node, which matches
    // nothing and is no fault.
    if (!subslot.ParametersList.empty())
        writeParameters(xml, subslot.ParametersList);
    xml.endElement();
}

void writeSlot(XmlStreamWriter &xml, const TPROFINET_Slot &slot)
{
    xml.startElement("Slot");
    xml.attribute("Module_ID", slot.Selected_Module ? slot.Selected_Module->FID : QString());
    addUnsigned(xml, "ModuleIdentNumber", slot.Selected_Module ? slot.Selected_Module->FModuleIdentNumber : 0);
    xml.numberAttribute("SlotNumber", slot.FSlotNum);
    // Subslots are written only under a chosen module, as readSlot stops at an empty Module_ID
    // before looking at them.
    if (slot.Selected_Module && !slot.SubSlotList.empty()) {
        xml.startElement("Subslots");
        for (const TPROFINET_Subslot &subslot : slot.SubSlotList)
            writeSubslot(xml, subslot);
        xml.endElement();
    }
    xml.endElement();
}

void writeDevice(XmlStreamWriter &xml, const TPROFINET_Device &device)
{
    xml.startElement("Device");
    // The load finds the description by this name in the project's GSDML folder.
    xml.attribute("GSDML_FileName", device.FGSDML ? device.FGSDML->FGSDML_FileName : QString());
    xml.attribute("NameOfStation", device.FNameOfStation);
    xml.attribute("DeviceName", device.FDeviceName);
    xml.attribute("DeviceNameID", device.FDeviceNameID);
    xml.attribute("DeviceCategoryRef", device.FDeviceCategoryRef);
    xml.attribute("IPAddress", device.FIPAddress);
    xml.attribute("NewSessionSPI", device.FNewSessionSPI ? "1" : "0");
    xml.attribute("ResetDataOnFail", device.FResetDataOnFail ? "1" : "0");
    xml.numberAttribute("UpdateTime", device.FUpdateTime);
    xml.numberAttribute("SendClock", device.FSendClock);
    xml.numberAttribute("ReductionRadio", device.FReductionRadio);
    xml.numberAttribute("AnswerTime", device.FAnswerTime);
    xml.numberAttribute("ObjectUUID_LocalIndex", objectUuidLocalIndex(device));
    if (!device.SlotList.empty()) {
        xml.startElement("Slots");
        for (const TPROFINET_Slot &slot : device.SlotList)
            writeSlot(xml, slot);
        xml.endElement();
    }
    xml.endElement();
}

// Why a well-formed file is damaged: it lacks an element, or an attribute of a device's element is missing or not a
// whole number where one is read.
constexpr int NoElementText = 1317;
// The two texts take their values in a different order: this one device, element, attribute; the
// next one device, attribute, element, found text.
constexpr int LacksAttributeText = 2044;
constexpr int NotNumberText = 2045;

// Reads the attributes of the file's devices; the first one missing, or not a number where one is read, marks the
// file damaged and is kept as the reason.
class AttributeReader {
public:
    // The device (counted from 1) whose elements are read next.
    void startDevice(int device) { m_device = device; }
    // An attribute that is present but empty is valid; only a missing one is a fault. The caller
    // then gets an empty string and carries on, since the fault is checked once per device and not
    // after each read.
    QString text(pugi::xml_node element, const char *name)
    {
        const pugi::xml_attribute attribute = element.attribute(name);
        if (!attribute)
            lacks(element, name);
        return QString::fromUtf8(attribute.value());
    }
    // Returns 0 after a fault so that callers need no check of their own; the value never reaches
    // the result because the whole load is dropped.
    int number(pugi::xml_node element, const char *name)
    {
        const pugi::xml_attribute attribute = element.attribute(name);
        if (!attribute) {
            lacks(element, name);
            return 0;
        }
        const std::optional<int> value = toInt32(std::string_view(attribute.value()));
        if (!value) {
            fail({NotNumberText,
                {QString::number(m_device), QString::fromLatin1(name), QString::fromUtf8(element.name()),
                    QString::fromUtf8(attribute.value())}});
        }
        return value.value_or(0);
    }
    // A missing attribute reads as empty and marks nothing, so files without it still load.
    static QString optionalText(pugi::xml_node element, const char *name)
    {
        return QString::fromUtf8(element.attribute(name).value());
    }
    // Taking the value as a string_view makes this compare characters, not pointers. Case counts,
    // and a missing attribute compares as empty, so the flags read through here become false
    // without a fault.
    static bool is(pugi::xml_node element, const char *name, std::string_view value)
    {
        return element.attribute(name).value() == value;
    }
    bool damaged() const { return bool(m_fault); }
    const TextWith &fault() const { return m_fault; }

private:
    void lacks(pugi::xml_node element, const char *name)
    {
        fail({LacksAttributeText,
            {QString::number(m_device), QString::fromUtf8(element.name()), QString::fromLatin1(name)}});
    }
    // Later faults are ignored: if a device lacks UpdateTime and its SendClock is not a number,
    // only UpdateTime is reported.
    void fail(TextWith fault)
    {
        if (!m_fault)
            m_fault = std::move(fault);
    }

    int m_device = 0;
    TextWith m_fault;
};

// Counts elements only, so comments between them do not upset the match with the model's count.
std::size_t elementCount(pugi::xml_node parent)
{
    std::size_t count = 0;
    for (const pugi::xml_node child : parent.children())
        count += child.type() == pugi::node_element ? 1 : 0;
    return count;
}

// The element children of a list element whose count equals the model's, else none.
std::vector<pugi::xml_node> matchingChildren(pugi::xml_node parent, std::size_t count)
{
    // Empty means "leave the model alone": with 3 Slot elements against 4 rebuilt slots nothing is
    // paired, and all 4 keep what the rebuild gave them. Element names are not compared.
    std::vector<pugi::xml_node> children;
    if (!parent || elementCount(parent) != count)
        return children;
    for (const pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element)
            children.push_back(child);
    }
    return children;
}

// The counts are checked for the groups and again within each group, so a group whose parameters
// differ in number keeps its defaults while its neighbours are still read.
void readParameters(AttributeReader &reader, pugi::xml_node element, std::vector<TParametersGroup> &groups)
{
    const std::vector<pugi::xml_node> groupElements = matchingChildren(element.child("Parameters"), groups.size());
    for (std::size_t k = 0; k < groupElements.size(); ++k) {
        std::vector<TParam> &params = groups[k].Parameters_List;
        const std::vector<pugi::xml_node> paramElements = matchingChildren(groupElements[k], params.size());
        for (std::size_t m = 0; m < paramElements.size(); ++m) {
            params[m].FValue = reader.text(paramElements[m], "Value");
            params[m].FMnemonic = reader.text(paramElements[m], "Mnemonic");
        }
    }
}

// The first module or submodule of the list with that ID, or none.
template<class Pointer> Pointer firstWithId(const std::vector<Pointer> &list, const QString &id)
{
    // With duplicate IDs the earliest entry wins. The result points to the list's own object, not
    // to a copy of it.
    const auto found = std::find_if(list.begin(), list.end(), [&](const Pointer &item) { return item->FID == id; });
    return found == list.end() ? nullptr : *found;
}

// Whether the subslot holds, where the rebuild put it, a submodule without an ID (the interface and ports of
// descriptions that give them none). It is written with an empty ID, as no submodule is; a fixed subslot cannot be
// left empty, so its empty ID stands for that submodule.
bool holdsFixedSubmoduleWithoutId(const TPROFINET_Subslot &subslot)
{
    return subslot.FFixed && subslot.Selected_SubModule && subslot.Selected_SubModule->FID.isEmpty();
}

// An empty ID empties the subslot unless it holds a fixed submodule without one, a known ID
// selects that submodule, and an ID not in the list leaves the rebuild's selection in place.
void readSubslot(AttributeReader &reader, pugi::xml_node element, TPROFINET_Subslot &subslot)
{
    const QString id = reader.text(element, "Submodule_ID");
    if (id.isEmpty()) {
        if (!holdsFixedSubmoduleWithoutId(subslot))
            subslot.Selected_SubModule = nullptr;
    } else if (const SubmodulePtr submodule = firstWithId(subslot.SubmodulesList, id)) {
        subslot.Selected_SubModule = submodule;
        // Must come before readParameters, which compares the file's counts with this list and
        // writes the values into it.
        subslot.CopySubmoduleParamGroupList(submodule->ParametersList);
    }
    // An empty subslot needs no further attributes, so a missing StartAddIn is no fault here.
    if (!subslot.Selected_SubModule)
        return;
    subslot.FStartAddIn = reader.number(element, "StartAddIn");
    subslot.FQuantityIn = reader.number(element, "QuantityIn");
    subslot.FStartAddOut = reader.number(element, "StartAddOut");
    subslot.FQuantityOut = reader.number(element, "QuantityOut");
    subslot.FStatus = AttributeReader::is(element, "Status", "Y");
    subslot.FWord_Pos = AttributeReader::is(element, "Word_Pos", "Y");
    subslot.FMnemonic = reader.text(element, "Mnemonic");
    readParameters(reader, element, subslot.ParametersList);
}

void readSlot(AttributeReader &reader, pugi::xml_node element, TPROFINET_Slot &slot)
{
    const QString id = reader.text(element, "Module_ID");
    if (id.isEmpty()) {
        slot.Selected_Module = nullptr;
        // The subslots belong to the module, so they go with it.
        slot.Clear_SubSlot_List();
    } else if (const ModulePtr module = firstWithId(slot.ModulesList, id); module && module != slot.Selected_Module) {
        // A slot that the rebuild gave this module already holds a fresh copy of its subslots.
        slot.Selected_Module = module;
        // The subslots must be in place before their count is compared with the file's below.
        slot.Copy_SubSlot_List(module->SubslotsList);
    }
    if (!slot.Selected_Module)
        return;
    const std::vector<pugi::xml_node> subslots = matchingChildren(element.child("Subslots"), slot.SubSlotList.size());
    for (std::size_t j = 0; j < subslots.size(); ++j)
        readSubslot(reader, subslots[j], slot.SubSlotList[j]);
}

void readChoices(AttributeReader &reader, pugi::xml_node element, TPROFINET_Device &device)
{
    device.FNameOfStation = reader.text(element, "NameOfStation");
    // Also set before the rebuild; reading it again makes the file's name stand whatever the
    // rebuild left in the field.
    device.FDeviceName = reader.text(element, "DeviceName");
    device.FIPAddress = reader.text(element, "IPAddress");
    device.FNewSessionSPI = AttributeReader::is(element, "NewSessionSPI", "1");
    device.FResetDataOnFail = AttributeReader::is(element, "ResetDataOnFail", "1");
    device.FUpdateTime = reader.number(element, "UpdateTime");
    device.FSendClock = reader.number(element, "SendClock");
    device.FReductionRadio = reader.number(element, "ReductionRadio");
    device.FAnswerTime = reader.number(element, "AnswerTime");
    const std::vector<pugi::xml_node> slotElements = matchingChildren(element.child("Slots"), device.SlotList.size());
    for (std::size_t i = 0; i < slotElements.size(); ++i)
        readSlot(reader, slotElements[i], device.SlotList[i]);
}

} // namespace

// Both outer elements are written even for an empty network, so that it loads as an empty one and
// not as damaged. The pointers in the network must not be null.
SaveResult Save_PROFINET_Netword_Project(const ProfinetNetwork &network, const QString &path)
{
    // Streamed: a network of ten large devices is written without building its document first.
    XmlStreamWriter xml(path, XmlLayout::Indented);
    xml.startElement("PROFINET_Master_Network");
    xml.startElement("Network");
    for (const std::shared_ptr<TPROFINET_Device> &device : network)
        writeDevice(xml, *device);
    xml.endElement();
    xml.endElement();
    xml.comment(("SW_VERSION = " + state().SW_Version).toUtf8().constData());
    return xml.commit();
}

ProfinetNetworkRead Load_PROFINET_Network_Project(const QString &path, const QString &gsdmlFolder)
{
    ProfinetNetworkRead result;
    pugi::xml_document document;
    XmlFault fault;
    switch (loadXmlFile(document, path, fault)) {
    case XmlRead::Missing:
        return result;
    case XmlRead::Damaged:
        result.outcome = ProfinetNetworkRead::Outcome::Damaged;
        result.fault = xmlDamageReason(fault);
        return result;
    case XmlRead::Loaded:
        break;
    }
    // Set ahead so that each early return below reports damage; only the end of the function
    // changes it to Loaded.
    result.outcome = ProfinetNetworkRead::Outcome::Damaged;
    const pugi::xml_node root = document.child("PROFINET_Master_Network");
    // A child of a null node is null in pugixml, so one check covers both elements and the root
    // tells which of them to name.
    const pugi::xml_node devices = root.child("Network");
    if (!devices) {
        result.fault = {NoElementText, {QString::fromLatin1(root ? "Network" : "PROFINET_Master_Network")}};
        return result;
    }
    AttributeReader reader;
    ProfinetNetwork network;
    int position = 0;
    for (const pugi::xml_node element : devices.children()) {
        if (element.type() != pugi::node_element)
            continue;
        // Counted before any device is skipped, so messages give the position in the file: if the
        // second device has no copy, a fault in the third still says 3.
        reader.startDevice(++position);
        const QString fileName = reader.text(element, "GSDML_FileName");
        // Stops here so that a missing attribute is reported as such and not as a refused empty
        // name.
        if (reader.damaged())
            break;
        // The name is appended to the folder as it stands, so one with a path in it could lead
        // elsewhere. Refusing it leaves out this device only.
        if (!isPlainName(fileName)) {
            result.refusedNames.append(fileName);
            continue;
        }
        // Each device gets a model of its own, even when several name the same description.
        auto gsdml = std::make_unique<TGSDML>();
        // The decode result is true only for Decoded, so a damaged copy and an unusable one count
        // like a missing one.
        if (!QFileInfo::exists(gsdmlFolder + fileName) || !gsdml->Decode_GSDML(gsdmlFolder, fileName)) {
            ++result.missingCopies;
            continue;
        }
        auto device = std::make_shared<TPROFINET_Device>();
        // The order matters: the name, ID and category that identify the access point come first,
        // then the description, then the rebuild that creates the slots, and last the choices,
        // which need those slots to be matched against.
        device->FDeviceName = reader.text(element, "DeviceName");
        device->FDeviceNameID = AttributeReader::optionalText(element, "DeviceNameID");
        device->FDeviceCategoryRef = AttributeReader::optionalText(element, "DeviceCategoryRef");
        device->Assign_GSDML(std::move(gsdml));
        device->ReadInfoFromGSDML();
        readChoices(reader, element, *device);
        // Checked before the device is added, so a partly read one never joins the network.
        if (reader.damaged())
            break;
        network.push_back(std::move(device));
    }
    // The devices read so far are dropped with the local network, while refusedNames and
    // missingCopies keep what was gathered before the fault.
    if (reader.damaged()) {
        result.fault = reader.fault();
        return result;
    }
    result.outcome = ProfinetNetworkRead::Outcome::Loaded;
    result.network = std::move(network);
    return result;
}
