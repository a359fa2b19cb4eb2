#include "profinet/network/ProfinetNetworkFile.h"

#include <algorithm>

#include <QFileInfo>

#include <pugixml.hpp>

#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/XmlFile.h"
#include "profinet/gsdml/TGSDML.h"

namespace {

void add(pugi::xml_node element, const char *name, const QString &value)
{
    element.append_attribute(name) = value.toUtf8().constData();
}

void add(pugi::xml_node element, const char *name, int value)
{
    element.append_attribute(name) = value;
}

// Ident numbers and the API are 32-bit unsigned and written as the same bits taken as a signed number.
void addUnsigned(pugi::xml_node element, const char *name, std::uint32_t value)
{
    element.append_attribute(name) = std::int32_t(value);
}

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

void writeSubslot(pugi::xml_node element, const TPROFINET_Subslot &subslot)
{
    const TPROFINET_Submodule *submodule = subslot.Selected_SubModule.get();
    add(element, "SubslotNumber", subslot.FSubslotNum);
    add(element, "Submodule_ID", submodule ? submodule->FID : QString());
    addUnsigned(element, "Submodule_IdentNumber", submodule ? submodule->FIdentNumber : 0);
    add(element, "Submodule_LenIN", submodule ? submodule->FDataLenIn : 0);
    add(element, "Submodule_LenOUT", submodule ? submodule->FDataLenOut : 0);
    addUnsigned(element, "API", submodule ? submodule->FAPI : 0);
    element.append_attribute("ParameterizationDisallowed")
        = submodule && submodule->FParameterizationDisallowed ? "true" : "false";
    add(element, "StartAddIn", subslot.FStartAddIn);
    add(element, "QuantityIn", subslot.FQuantityIn);
    add(element, "StartAddOut", subslot.FStartAddOut);
    add(element, "QuantityOut", subslot.FQuantityOut);
    add(element, "Status", yesNo(subslot.FStatus));
    add(element, "Word_Pos", yesNo(subslot.FWord_Pos));
    add(element, "Mnemonic", subslot.FMnemonic);
    if (subslot.ParametersList.empty())
        return;
    pugi::xml_node groups = element.append_child("Parameters");
    for (const TParametersGroup &group : subslot.ParametersList) {
        pugi::xml_node groupElement = groups.append_child("ParamGroup");
        add(groupElement, "GroupName", group.FGroupName);
        add(groupElement, "Index", group.FInd);
        add(groupElement, "DataConst", group.FDataConst);
        add(groupElement, "DataByteOffset", group.FDataByteOffset);
        add(groupElement, "Length", group.FLength);
        for (const TParam &param : group.Parameters_List) {
            pugi::xml_node paramElement = groupElement.append_child("Param");
            add(paramElement, "Value", param.FValue);
            add(paramElement, "Mnemonic", param.FMnemonic);
            add(paramElement, "ByteOffset", param.FByteOffset);
            add(paramElement, "BitOffset", param.FBitOffset);
            add(paramElement, "BitLength", param.FBitLength);
            add(paramElement, "Name", param.FName);
            add(paramElement, "Length", param.FLength);
            add(paramElement, "DataType", param.FDataType);
            add(paramElement, "DefaultValue", param.FDefaultValue);
        }
    }
}

void writeDevice(pugi::xml_node element, const TPROFINET_Device &device)
{
    add(element, "GSDML_FileName", device.FGSDML ? device.FGSDML->FGSDML_FileName : QString());
    add(element, "NameOfStation", device.FNameOfStation);
    add(element, "DeviceName", device.FDeviceName);
    add(element, "DeviceNameID", device.FDeviceNameID);
    add(element, "DeviceCategoryRef", device.FDeviceCategoryRef);
    add(element, "IPAddress", device.FIPAddress);
    add(element, "NewSessionSPI", device.FNewSessionSPI ? 1 : 0);
    add(element, "ResetDataOnFail", device.FResetDataOnFail ? 1 : 0);
    add(element, "UpdateTime", device.FUpdateTime);
    add(element, "SendClock", device.FSendClock);
    add(element, "ReductionRadio", device.FReductionRadio);
    add(element, "AnswerTime", device.FAnswerTime);
    add(element, "ObjectUUID_LocalIndex", objectUuidLocalIndex(device));
    if (device.SlotList.empty())
        return;
    pugi::xml_node slotElements = element.append_child("Slots");
    for (const TPROFINET_Slot &slot : device.SlotList) {
        pugi::xml_node slotElement = slotElements.append_child("Slot");
        add(slotElement, "Module_ID", slot.Selected_Module ? slot.Selected_Module->FID : QString());
        addUnsigned(
            slotElement, "ModuleIdentNumber", slot.Selected_Module ? slot.Selected_Module->FModuleIdentNumber : 0);
        add(slotElement, "SlotNumber", slot.FSlotNum);
        if (!slot.Selected_Module || slot.SubSlotList.empty())
            continue;
        pugi::xml_node subslots = slotElement.append_child("Subslots");
        for (const TPROFINET_Subslot &subslot : slot.SubSlotList)
            writeSubslot(subslots.append_child("Subslot"), subslot);
    }
}

// Reads the attributes of the file; the first one missing, or not a number where one is read, marks the file damaged.
class AttributeReader {
public:
    QString text(pugi::xml_node element, const char *name)
    {
        const pugi::xml_attribute attribute = element.attribute(name);
        m_damaged = m_damaged || !attribute;
        return QString::fromUtf8(attribute.value());
    }
    int number(pugi::xml_node element, const char *name)
    {
        const pugi::xml_attribute attribute = element.attribute(name);
        const std::optional<int> value = attribute ? toInt32(std::string_view(attribute.value())) : std::nullopt;
        m_damaged = m_damaged || !value;
        return value.value_or(0);
    }
    static QString optionalText(pugi::xml_node element, const char *name)
    {
        return QString::fromUtf8(element.attribute(name).value());
    }
    static bool is(pugi::xml_node element, const char *name, std::string_view value)
    {
        return element.attribute(name).value() == value;
    }
    bool damaged() const { return m_damaged; }

private:
    bool m_damaged = false;
};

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
    std::vector<pugi::xml_node> children;
    if (!parent || elementCount(parent) != count)
        return children;
    for (const pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element)
            children.push_back(child);
    }
    return children;
}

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
    const auto found = std::find_if(list.begin(), list.end(), [&](const Pointer &item) { return item->FID == id; });
    return found == list.end() ? nullptr : *found;
}

void readSubslot(AttributeReader &reader, pugi::xml_node element, TPROFINET_Subslot &subslot)
{
    const QString id = reader.text(element, "Submodule_ID");
    if (id.isEmpty()) {
        subslot.Selected_SubModule = nullptr;
    } else if (const SubmodulePtr submodule = firstWithId(subslot.SubmodulesList, id)) {
        subslot.Selected_SubModule = submodule;
        subslot.CopySubmoduleParamGroupList(submodule->ParametersList);
    }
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
        slot.Clear_SubSlot_List();
    } else if (const ModulePtr module = firstWithId(slot.ModulesList, id)) {
        slot.Selected_Module = module;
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

bool Save_PROFINET_Netword_Project(const ProfinetNetwork &network, const QString &path)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("PROFINET_Master_Network");
    document.append_child(pugi::node_comment).set_value(("SW_VERSION = " + state().SW_Version).toUtf8().constData());
    pugi::xml_node devices = root.append_child("Network");
    for (const std::shared_ptr<TPROFINET_Device> &device : network)
        writeDevice(devices.append_child("Device"), *device);
    return saveXmlFile(document, path);
}

ProfinetNetworkRead Load_PROFINET_Network_Project(const QString &path, const QString &gsdmlFolder)
{
    ProfinetNetworkRead result;
    pugi::xml_document document;
    switch (loadXmlFile(document, path)) {
    case XmlRead::Missing:
        return result;
    case XmlRead::Damaged:
        result.outcome = ProfinetNetworkRead::Outcome::Damaged;
        return result;
    case XmlRead::Loaded:
        break;
    }
    result.outcome = ProfinetNetworkRead::Outcome::Damaged;
    const pugi::xml_node devices = document.child("PROFINET_Master_Network").child("Network");
    if (!devices)
        return result;
    AttributeReader reader;
    ProfinetNetwork network;
    for (const pugi::xml_node element : devices.children()) {
        if (element.type() != pugi::node_element)
            continue;
        const QString fileName = reader.text(element, "GSDML_FileName");
        if (reader.damaged())
            return result;
        if (!isPlainName(fileName)) {
            result.refusedNames.append(fileName);
            continue;
        }
        auto gsdml = std::make_unique<TGSDML>();
        if (!QFileInfo::exists(gsdmlFolder + fileName) || !gsdml->Decode_GSDML(gsdmlFolder, fileName)) {
            ++result.missingCopies;
            continue;
        }
        auto device = std::make_shared<TPROFINET_Device>();
        device->FDeviceName = reader.text(element, "DeviceName");
        device->FDeviceNameID = AttributeReader::optionalText(element, "DeviceNameID");
        device->FDeviceCategoryRef = AttributeReader::optionalText(element, "DeviceCategoryRef");
        device->Assign_GSDML(std::move(gsdml));
        device->ReadInfoFromGSDML();
        readChoices(reader, element, *device);
        if (reader.damaged())
            return result;
        network.push_back(std::move(device));
    }
    result.outcome = ProfinetNetworkRead::Outcome::Loaded;
    result.network = std::move(network);
    return result;
}
