// A meter's answer frame as the scan decodes it, whatever the network delivered: the decoder must stay inside the
// frame (the sanitizers see any read past it, which is held in a buffer of exactly its size), and the network file
// written from what it decoded must read back with every slave and record.
#include "FuzzSupport.h"

#include <memory>

#include "mbus/MBusRecordDecoder.h"
#include "mbus/MBusScanWriter.h"

namespace {

void checkNetworkFile(const MBusSlaveList &slaves)
{
    TSaveConfXML in;
    in.File_Name = fuzz::programFile(QStringLiteral("M_Bus.xml"));
    if (Save_XML_Conf_Wired(slaves, in, true).outcome != ScanSave::Saved)
        fuzz::fuzzFault("the scan result was not saved");
    fuzz::checkNetworkFileVariables(in.File_Name, std::ptrdiff_t(slaves[0]->List_Var.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto frame = std::make_unique<quint8[]>(size);
    std::copy(data, data + size, frame.get());
    MBusRecordDecoder decoder(u'.');
    MBusSlaveList slaves;
    bool last = true;
    decoder.Add_Slave_RSP_UD(slaves, -1, std::span<const quint8>(frame.get(), size), last);
    if (size >= 22 && slaves.size() != 1)
        fuzz::fuzzFault("a frame with a header made no slave");
    if (!slaves.empty())
        checkNetworkFile(slaves);
    return 0;
}
