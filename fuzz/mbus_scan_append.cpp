// M_Bus.xml as a scan adds its meters to it (Save Conf., answered "add to this file"): the file is read again, the
// meters found are added as nodes and the file is replaced. A file that the network editor does not read whole is
// not added to and stays as it was; any other is added to and reads back as it was, followed by the meter. A file
// read as UTF-8, without a zero byte, keeps its bytes: the nodes go in at one place (an empty root's "/>" becomes an
// end tag).
#include "FuzzSupport.h"

#include <algorithm>
#include <memory>

#include "common/ProgramState.h"
#include "common/XmlEncoding.h"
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
    const ScanSaved saved = Save_XML_Conf_Wired(slaves, in, false);
    const bool unreadable = editor.outcome != MBusNetworkRead::Outcome::Loaded;
    if (saved.outcome == ScanSave::SaveFailed)
        fuzz::fuzzFault("M_Bus.xml could not be written");
    if (unreadable != (saved.outcome == ScanSave::FileUnreadable))
        fuzz::fuzzFault(unreadable ? "a file the editor does not read whole was added to"
                                   : "a file the editor reads was not added to");
    if (unreadable) {
        if (!saved.fault)
            fuzz::fuzzFault("a file that was not added to without a reason");
        if (fuzz::readFile(state.File_M_Bus) != before)
            fuzz::fuzzFault("a file that was not added to changed");
        return 0;
    }
    const QByteArray written = fuzz::readFile(state.File_M_Bus);
    if (readAsUtf8(before) && !before.contains('\0')) {
        if (written.size() <= before.size())
            fuzz::fuzzFault("the file did not grow", written);
        qsizetype kept = 0;
        while (kept < before.size() && before[kept] == written[kept])
            ++kept;
        const qsizetype head = kept;
        while (kept < before.size()
            && before[before.size() - 1 - (kept - head)] == written[written.size() - 1 - (kept - head)])
            ++kept;
        if (kept + 1 < before.size())
            fuzz::fuzzFault("the file's bytes did not stay as they were", written);
    }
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
