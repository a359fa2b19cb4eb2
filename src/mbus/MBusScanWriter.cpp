/*
 * Turns scan results into XML with pugixml, in two shapes. The network savers build a root
 * element, lay out a node per slave or meter and a variable per record, and pass one register
 * counter by reference through all of it, so the order of calls decides the register numbers.
 * saveNetwork then writes the document as a new file or appends its nodes to an existing one. The
 * end-of-scan savers share a template that dumps each entry's records as text, with no register
 * numbering.
 */
#include "mbus/MBusScanWriter.h"

#include <algorithm>

#include <pugixml.hpp>

#include "common/XmlAppendFile.h"
#include "common/XmlFile.h"
#include "mbus/MBusNetworkFile.h"

namespace {

// The network file's dimension index and the 16-bit registers a value takes, by data field.
struct Dimension {
    int dim;
    int registers;
};

// The indices line up with the Dimension list in MBusValueLists.cpp, which is not in order of
// size: code 3 gives 4, "24" there, and code 7 gives 3, "64". Codes 9 to 12 and 14 give the same
// results as 1 to 4 and 6.
Dimension dimensionOf(const TVariable_MBus &record)
{
    switch (record.dimension) {
    case 1:
        return {0, 1};
    case 2:
        return {1, 1};
    case 3:
        return {4, 2};
    case 4:
        return {2, 2};
    case 5:
        return {6, 2};
    case 6:
        return {5, 3};
    case 7:
        return {3, 4};
    case 9:
        return {0, 1};
    case 10:
        return {1, 1};
    case 11:
        return {4, 2};
    case 12:
        return {2, 2};
    case 13:
        // The byte count is rounded up to whole 16-bit registers: 5 bytes take 3 registers, and 0
        // bytes take none.
        return {7, (record.nbyte + 1) / 2};
    case 14:
        return {5, 3};
    default:
        // An unlisted code gets an index outside the list and no registers, so the next variable
        // gets the same start register.
        return {255, 0};
    }
}

// The network editor lists the function fields as instantaneous, minimum, maximum, error state.
int editorFunction(int function)
{
    // Only 1 and 2 trade places. A record's 1 becomes 2, the maximum in the editor's list, while
    // 0, 3 and any other value pass unchanged.
    return function == 1 ? 2 : function == 2 ? 1 : function;
}

void set(pugi::xml_node node, const char *name, const QString &value)
{
    // append_attribute adds without looking for an existing name, so each name may be set only
    // once per element, and the order of the calls is the order in the file. The UTF-8 temporary
    // lives until set_value has copied it.
    node.append_attribute(name).set_value(value.toUtf8().constData());
}

void set(pugi::xml_node node, const char *name, long long value)
{
    // Integer fields of different widths widen to this type, so a 64-bit storage number stays
    // whole and a large unsigned tariff does not turn negative.
    node.append_attribute(name).set_value(value);
}

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

QString unitStorageTariff(const TVariable_MBus &record)
{
    // Device 0, storage number 1 and tariff 2 give "(U0S1T2)".
    return QStringLiteral("(U%1S%2T%3)").arg(record.device).arg(record.storage_number).arg(record.tarif);
}

// The registers of a node's state and identification number, in the variant with a start register per node.
void addNodeRegisters(pugi::xml_node node, const TSaveConfXML &in, int stateRegisters, int identRegisters,
    int &registerCounter)
{
    set(node, "Node_State", in.En_NodeState ? registerCounter : 0);
    // A field that is off is written as 0 and takes no register. With the counter at 100, both
    // fields on and sizes 1 and 2, the state is at 100, the identification number at 101 and the
    // first variable at 103.
    if (in.En_NodeState)
        registerCounter += stateRegisters;
    set(node, "Ident_Num", in.En_IdeNum ? registerCounter : 0);
    if (in.En_IdeNum)
        registerCounter += identRegisters;
}

// The node's variables: the records that are enabled are numbered from 1 and take registers in turn.
void addVariables(pugi::xml_node node, const std::vector<const TVariable_MBus *> &records,
    const std::vector<bool> &enabled, const TSaveConfXML &in, bool checkBcd, int &registerCounter)
{
    const int code = in.XML_Code_Dev;
    const bool perNodeStart = in.StartModnode == 1;
    // If the first variables of a node are disabled under per-node start registers, there is no
    // earlier size to repeat and they are written with 255.
    int previousDim = 255;
    // The enabled list runs parallel to the records and must be at least as long, since both are
    // read with the same index.
    for (size_t i = 0; i < records.size(); ++i) {
        const TVariable_MBus &record = *records[i];
        const Dimension dimension = dimensionOf(record);
        // With per-node start registers a disabled variable takes no register and repeats the previous size.
        const bool skipped = perNodeStart && !enabled[i];
        // With the counter at 10, an enabled record of index 2 gets register 10 and moves the
        // counter to 12. A disabled one after it shows index 2 and register 12, and the next
        // enabled one gets register 12 as well.
        const int dim = skipped ? previousDim : dimension.dim;
        pugi::xml_node variable = node.append_child("Variabile");
        set(variable, "Enable", enabled[i] ? 1 : 0);
        set(variable, "Position", qint64(i) + 1);
        set(variable, "Desc", record.Desc_Type_Data + u' ' + unitStorageTariff(record));
        set(variable, "Type", record.type_data);
        set(variable, "VIF_ASCII", record.type_data == 21 ? record.VIF_ASCII : QString());
        set(variable, "Fun_Field", editorFunction(record.function_fild));
        set(variable, "Length", record.dimension == 13 ? record.nbyte : 0);
        // Code 12 gets no register attribute, though the counter still advances below.
        if (code != 12)
            set(variable, "ModReg", registerCounter);
        set(variable, "Dim", dim);
        set(variable, "Unit", record.device);
        set(variable, "StoNumber", record.storage_number);
        set(variable, "Tariff", record.tarif);
        set(variable, "VIFE", record.Type_Data_Vife);
        if (code == 12) {
            set(variable, "BACnet_EngUnits", 95);
            set(variable, "BACnet_DataType", 0);
            set(variable, "Post_Operation", 0);
        } else {
            set(variable, "ModScale", 0);
        }
        set(variable, "BCDtoINT", record.Is_BCD && checkBcd ? 1 : 0);
        set(variable, "SWAP", 0);
        // Without per-node start registers a disabled variable still uses up its registers, so
        // checking or unchecking a record does not move the ones after it.
        if (!skipped)
            registerCounter += dimension.registers;
        // The size written is stored, not the record's own, so a run of disabled variables keeps
        // repeating the last enabled one.
        previousDim = dim;
    }
}

// Writes one wired slave and leaves the counter at the first register after it, where the next
// slave goes on. Cut_After is written one lower than the setting and not below 0, so the default 3
// becomes 2.
void addNode(pugi::xml_node parent, const TSlave_MBus &slave, int slaveIndex, const TSaveConfXML &in, bool checkBcd,
    int &registerCounter)
{
    const int code = in.XML_Code_Dev;
    const bool perNodeStart = in.StartModnode == 1;
    // A slave beyond the end of the start register list has no start of its own and continues
    // where the previous slave stopped.
    if (perNodeStart && slaveIndex < int(in.SMN_Array.size()))
        registerCounter = in.SMN_Array[slaveIndex];

    pugi::xml_node node = parent.append_child("Nodo");
    set(node, "Enable_Node", slave.Node_Checked ? 1 : 0);
    if (isOneOf(code, {2, 4, 5, 7, 8}))
        set(node, "ID", slave.Primary_Addresss);
    if (isOneOf(code, {4, 7}))
        set(node, "Secondary_address", slave.Secondary_Addresss);
    set(node, "ID_Primary", slave.Primary_Addresss);
    set(node, "ID_Secondary", slave.Secondary_Addresss);
    set(node, "Node_ID_Type", in.Node_ID_Type);
    set(node, "Descrizione", slave.descManufacture);
    set(node, "Send_SND_NKE", in.SND_NKE == 1 ? 1 : 0);
    set(node, "Reset_App", in.Reset_App == 1 ? 1 : 0);
    set(node, "Cut_After", std::max(in.Cut_After - 1, 0));
    if (code == 12) {
        set(node, "MBus_Type", 1);
        // These attributes are written for code 12 only, all as 0. Code 12 is absent from the list
        // of codes that get node registers below, so Node_State and Ident_Num are not written
        // twice.
        for (const char *name :
            {"Node_State", "Ident_Num", "BCDtoINT_IN", "Swap_IN", "Var_List_Type", "NS_VarType", "IN_VarType"})
            set(node, name, 0);
    }
    if (code == 13 || code == 14)
        set(node, "MBus_Type", 1);
    // This has to come before the variables, because the state and identification number take the
    // node's first registers.
    if (perNodeStart && isOneOf(code, {0, 1, 5, 9, 13, 14}))
        addNodeRegisters(node, in, 1, 2, registerCounter);

    std::vector<const TVariable_MBus *> records;
    std::vector<bool> enabled;
    // Unchecked records are kept and only marked, so a variable's Position matches the record's
    // place in the slave's list. The pointers refer into that list, which must not change until
    // addVariables has returned.
    for (const TVariable_MBus &record : slave.List_Var) {
        records.push_back(&record);
        enabled.push_back(record.Node_Checked);
    }
    addVariables(node, records, enabled, in, checkBcd, registerCounter);
}

// Follows the same steps as addNode, but the attributes for wired addressing get fixed values and
// the meter is identified by its wMBus attributes.
void addWirelessNode(pugi::xml_node parent, const TSlave_wMBus &meter, int meterIndex, const TSaveConfXML &in,
    bool checkBcd, int &registerCounter)
{
    const int code = in.XML_Code_Dev;
    const bool perNodeStart = in.StartModnode == 1;
    if (perNodeStart && meterIndex < int(in.SMN_Array.size()))
        registerCounter = in.SMN_Array[meterIndex];

    pugi::xml_node node = parent.append_child("Nodo");
    set(node, "Enable_Node", meter.Enable ? 1 : 0);
    if (isOneOf(code, {2, 4, 5, 7, 8}))
        set(node, "ID", 1);
    if (isOneOf(code, {4, 7}))
        set(node, "Secondary_address", 1);
    set(node, "ID_Primary", 1);
    set(node, "ID_Secondary", 1);
    set(node, "Node_ID_Type", 0);
    set(node, "Descrizione", meter.ALA_Manu_str);
    set(node, "Send_SND_NKE", 0);
    set(node, "Reset_App", 0);
    set(node, "Cut_After", 3);
    set(node, "MBus_Type", 0);
    set(node, "wMBus_ManID", meter.ALA_Manufacturer);
    set(node, "wMBus_Add", meter.ALA_Address);
    set(node, "wMBus_Ver", meter.ALA_Version);
    set(node, "wMBus_DevType", meter.ALA_DeviceType);
    set(node, "wMBus_En_Key", meter.Enable_Key ? 1 : 0);
    // Key values are numbered from 0, giving wMBus_Key_0, wMBus_Key_1 and so on, one attribute for
    // each element of Key.
    for (size_t index = 0; index < meter.Key.size(); ++index)
        set(node, QStringLiteral("wMBus_Key_%1").arg(index).toLatin1().constData(), meter.Key[index]);
    // Without a wired slave's frame the node state takes two registers and the identification number one.
    if (perNodeStart && isOneOf(code, {0, 1, 5, 9, 13, 14}))
        addNodeRegisters(node, in, 2, 1, registerCounter);

    // The idle fillers between records are no variables.
    std::vector<const TVariable_MBus *> records;
    std::vector<bool> enabled;
    // Positions count only what is kept: a record, a filler and a record give variables 1 and 2.
    // The enabled state comes from Enable here, while wired records use Node_Checked.
    for (const TVariable_MBus &record : meter.List_Var) {
        if (!record.Real_Wireless_Var)
            continue;
        records.push_back(&record);
        enabled.push_back(record.Enable);
    }
    addVariables(node, records, enabled, in, checkBcd, registerCounter);
}

ScanSaved scanSaved(const SaveResult &saved)
{
    if (!saved)
        return {ScanSave::SaveFailed, saved.fault()};
    return {ScanSave::Saved, {}};
}

// Writes the network of the scanned nodes as a new file, or adds its nodes to the network of the file when the
// network editor reads that file whole.
ScanSaved saveNetwork(const pugi::xml_document &scanned, const TSaveConfXML &DataIn)
{
    // Any value other than 1 writes a new file.
    if (DataIn.Append != 1)
        return scanSaved(saveXmlFile(scanned, DataIn.File_Name));
    XmlAppendFile file(DataIn.File_Name);
    // Two checks come before anything is appended: first whether the file can be read as XML, then
    // whether its content loads as a network. Either failure returns with the reason before append
    // is reached.
    if (file.fault())
        return {ScanSave::FileUnreadable, xmlDamageReason(file.fault())};
    const MBusNetworkRead editor = readMBusNetwork(file.document());
    if (editor.outcome != MBusNetworkRead::Outcome::Loaded)
        return {ScanSave::FileUnreadable, editor.fault};
    return scanSaved(file.append(rootElement(scanned)));
}

// The records of a slave or meter in the end-of-scan file, each with its texts and raw fields.
void addScanVariables(pugi::xml_node node, const std::vector<TVariable_MBus> &records)
{
    // Value and type text are written twice for each record, once as attributes of the Variable
    // element and once as child elements.
    for (const TVariable_MBus &record : records) {
        pugi::xml_node variable = node.append_child("Variable");
        set(variable, "Value", record.ValueStr);
        set(variable, "Type", record.Desc_Type_Data);
        set(variable, "UST", unitStorageTariff(record));
        appendTextElement(variable, "Storage_Number", QString::number(record.storage_number));
        appendTextElement(variable, "Tariff", QString::number(record.tarif));
        appendTextElement(variable, "Unit", QString::number(record.device));
        appendTextElement(variable, "Data_Field", record.DataFieldStr);
        appendTextElement(variable, "Function_Field", record.FunctionFieldStr);
        appendTextElement(variable, "Type", record.Desc_Type_Data);
        appendTextElement(variable, "Value", record.ValueStr);
        appendTextElement(variable, "DIF", record.DIF);
        // The VIF is padded to two upper-case hex digits, so 10 is written as "$0A".
        appendTextElement(variable, "VIF", QStringLiteral("$%1").arg(record.VIF, 2, 16, QLatin1Char('0')).toUpper());
        appendTextElement(variable, "DIFE", record.DIFE);
        appendTextElement(variable, "VIFE", record.VIFE);
        appendTextElement(variable, "DATA", u'$' + record.totdati);
    }
}

// The end-of-scan file: under its root a Node per slave or meter, with the attributes that identify it, holding its
// records.
template<typename List, typename Identify>
bool saveEndOfScanFile(const char *root, const List &list, const QString &path, Identify identify)
{
    pugi::xml_document document;
    pugi::xml_node scan = document.append_child(root);
    for (const auto &entry : list) {
        pugi::xml_node node = scan.append_child("Node");
        // The callback adds attributes through its own copy of the node handle, which refers to
        // the same element.
        identify(node, *entry);
        addScanVariables(node, entry->List_Var);
    }
    // Only success or failure is passed on here; the reason for a failure is dropped, unlike in
    // scanSaved.
    return bool(saveXmlFile(document, path));
}

} // namespace

ScanSaved Save_XML_Conf_Wired(const MBusSlaveList &slaves, const TSaveConfXML &DataIn, bool Check_BCD)
{
    // Returns before any file is opened, so an empty scan cannot replace an existing network with
    // an empty one.
    if (slaves.empty())
        return {ScanSave::NothingToSave, {}};
    pugi::xml_document document;
    pugi::xml_node network = document.append_child("M-Bus_Network");
    if (DataIn.XML_Code_Dev == 4 || DataIn.XML_Code_Dev == 7) {
        // From here on the handle points to the Group, so the slaves go inside it, while the
        // document still owns the root above.
        network = network.append_child("Group");
        set(network, "Baudrate", DataIn.Index_Baud);
        set(network, "Parity", DataIn.Index_Par);
    }
    // One counter serves all slaves. From 1, a slave with two records of two registers each takes
    // 1 and 3, and the next slave starts at 5 unless it has a start register of its own.
    int registerCounter = DataIn.Mod_Start;
    for (size_t i = 0; i < slaves.size(); ++i)
        addNode(network, *slaves[i], int(i), DataIn, Check_BCD, registerCounter);
    return saveNetwork(document, DataIn);
}

// Unlike the wired network, this one has no Group element for codes 4 and 7; the nodes sit
// directly under the root.
ScanSaved Save_XML_Conf_Wireless(const WirelessSlaveList &meters, const TSaveConfXML &DataIn, bool Check_BCD)
{
    if (meters.empty())
        return {ScanSave::NothingToSave, {}};
    pugi::xml_document document;
    pugi::xml_node network = document.append_child("M-Bus_Network");
    int registerCounter = DataIn.Mod_Start;
    for (size_t i = 0; i < meters.size(); ++i)
        addWirelessNode(network, *meters[i], int(i), DataIn, Check_BCD, registerCounter);
    return saveNetwork(document, DataIn);
}

// An empty list is not refused here: the file is then written with the root element alone.
bool Save_XML_File_DLL(const MBusSlaveList &slaves, const QString &path)
{
    return saveEndOfScanFile("SCAN_M-Bus_Wired", slaves, path, [](pugi::xml_node node, const TSlave_MBus &slave) {
        set(node, "Primary_Address", slave.Primary_Addresss);
        set(node, "Secondary_Address", slave.Secondary_Addresss);
        set(node, "Manufacturer", slave.descManufacture + QStringLiteral(" (%1)").arg(slave.Manufacture));
        set(node, "Version", slave.Version);
        set(node, "Type", slave.Medium);
    });
}

bool Save_Wireless_XML_File_DLL(const WirelessSlaveList &meters, const QString &path)
{
    // The address is printed as unsigned with eight hex digits, so 0x1234 becomes "00001234".
    return saveEndOfScanFile("SCAN_M-Bus_Wireless", meters, path, [](pugi::xml_node node, const TSlave_wMBus &meter) {
        set(node, "Manufacturer", meter.ALA_Manu_str);
        set(node, "Address", QStringLiteral("%1").arg(quint32(meter.ALA_Address), 8, 16, QLatin1Char('0')).toUpper());
        set(node, "Version", meter.ALA_Version);
        set(node, "Device_Type", meter.ALA_DeviceType);
        set(node, "Cripted", meter.Cripted ? QStringLiteral("True") : QStringLiteral("False"));
    });
}
