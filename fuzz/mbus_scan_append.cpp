// M_Bus.xml as a scan adds its meters to it (Save Conf., answered "add to this file"): the file is read again, the
// meters found are added as nodes and the file is replaced. A file that the network editor finds missing or damaged
// is not added to and stays as it was; any other is added to, and a network the editor reads whole reads back as it
// was, followed by the meter.
#include "FuzzSupport.h"

#include <algorithm>
#include <memory>

#include "common/ProgramState.h"
#include "mbus/MBusNetworkFile.h"
#include "mbus/MBusScanWriter.h"

namespace {

// A meter as a primary scan finds it: address 5, one volume record.
MBusSlaveList scannedMeter()
{
    auto slave = std::make_unique<TSlave_MBus>();
    slave->Primary_Addresss = 5;
    slave->Secondary_Addresss = QStringLiteral("12345678");
    slave->descManufacture = QStringLiteral("ABB");
    TVariable_MBus volume;
    volume.dimension = 4;
    volume.type_data = 3;
    volume.Desc_Type_Data = QStringLiteral("Volume m3");
    slave->List_Var.push_back(volume);
    MBusSlaveList slaves;
    slaves.push_back(std::move(slave));
    return slaves;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const MBusSlaveList slaves = scannedMeter();
    ProgramState &state = fuzz::programState(400);
    fuzz::placeFile(state.File_M_Bus, fuzz::bytesOf(data, size));
    const QByteArray before = fuzz::readFile(state.File_M_Bus);
    const MBusNetworkRead editor = readMBusNetwork(state.File_M_Bus);

    TSaveConfXML in;
    in.Append = 1;
    in.File_Name = state.File_M_Bus;
    const ScanSave saved = Save_XML_Conf_Wired(slaves, in, false).outcome;
    const bool unreadable
        = editor.outcome == MBusNetworkRead::Outcome::Missing || editor.outcome == MBusNetworkRead::Outcome::Damaged;
    if (saved == ScanSave::SaveFailed)
        fuzz::fuzzFault("M_Bus.xml could not be written");
    if (unreadable != (saved == ScanSave::FileUnreadable))
        fuzz::fuzzFault(
            unreadable ? "a file the editor cannot read was added to" : "a file the editor reads was not added to");
    if (unreadable) {
        if (fuzz::readFile(state.File_M_Bus) != before)
            fuzz::fuzzFault("a file that was not added to changed");
        return 0;
    }
    if (editor.outcome != MBusNetworkRead::Outcome::Loaded)
        return 0;
    const MBusNetworkRead after = readMBusNetwork(state.File_M_Bus);
    if (after.outcome != MBusNetworkRead::Outcome::Loaded || after.network.size() != editor.network.size() + 1
        || !std::equal(editor.network.begin(), editor.network.end(), after.network.begin()))
        fuzz::fuzzFault(
            "the network did not read back as it was, followed by the meter", fuzz::readFile(state.File_M_Bus));
    const TNodo &meter = after.network.back();
    if (meter.Node_ID_Primary != 5 || meter.Description != QStringLiteral("ABB") || meter.Var_List.size() != 1)
        fuzz::fuzzFault("the meter did not read back as it was added", fuzz::readFile(state.File_M_Bus));
    return 0;
}
