// A datagram heard while a wireless scan listens, as the converter relays it from its radio module: the first input
// byte chooses the module, the next sixteen are the meter's key, the rest is the datagram. The reader must stay
// inside the datagram, never state encrypted blocks past its bytes, decryption must keep the telegram's size, the
// same telegram must find its meter again, and the network file written from the meter must read back with every
// record.
#include "FuzzSupport.h"

#include <algorithm>

#include "mbus/MBusScanWriter.h"
#include "mbus/WirelessDecryption.h"
#include "mbus/WirelessMeters.h"
#include "mbus/WirelessTelegram.h"

namespace {

void checkNetworkFile(const WirelessSlaveList &meters)
{
    TSaveConfXML in;
    in.File_Name = fuzz::programFile(QStringLiteral("M_Bus.xml"));
    if (Save_XML_Conf_Wireless(meters, in, true).outcome != ScanSave::Saved)
        fuzz::fuzzFault("the meters heard were not saved");
    const auto &records = meters[0]->List_Var;
    fuzz::checkNetworkFileVariables(
        in.File_Name, std::count_if(records.begin(), records.end(), [](const auto &r) { return r.Real_Wireless_Var; }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 17)
        return 0;
    const TRadioModule module = data[0] & 1 ? rmRadioCrafts : rmTelit;
    WirelessKey key {};
    std::copy(data + 1, data + 17, key.begin());
    // A buffer of exactly the datagram's size, so that the sanitizers see any read past it.
    const QByteArray datagram(reinterpret_cast<const char *>(data + 17), qsizetype(size - 17));
    const std::optional<WirelessTelegram> telegram = readWirelessTelegram(datagram, module);
    if (!telegram)
        return 0;
    if (telegram->dataOffset + telegram->encryptedBlocks * 16 > telegram->bytes.size())
        fuzz::fuzzFault("encrypted blocks stated past the telegram were taken");
    WirelessTelegram decrypted = *telegram;
    decryptWirelessTelegram(decrypted, key);
    if (decrypted.bytes.size() != telegram->bytes.size())
        fuzz::fuzzFault("decryption changed the telegram's size");

    WirelessSlaveList meters;
    MBusRecordDecoder decoder(u'.');
    const QDateTime now = QDateTime::currentDateTime();
    takeWirelessTelegram(meters, *telegram, decoder, now);
    meters[0]->Key = key;
    meters[0]->Enable_Key = true;
    if (takeWirelessTelegram(meters, *telegram, decoder, now) != 0 || meters.size() != 1)
        fuzz::fuzzFault("the same telegram made a second meter");
    checkNetworkFile(meters);
    return 0;
}
