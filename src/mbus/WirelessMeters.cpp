/*
 * Turns raw datagrams into the list of meters heard. A datagram is first parsed, then matched to
 * its meter or appended as a new one, decrypted if that meter holds a key, and its records decoded
 * into the meter. One mutex guards the list and the decoder, and callers get copies. Taking a
 * datagram only appends meters, so it leaves the indexes of those already listed unchanged.
 */
#include "mbus/WirelessMeters.h"

#include <algorithm>

#include "mbus/WirelessDecryption.h"

namespace {

bool sameMeter(const TSlave_wMBus &meter, const WirelessTelegram &telegram)
{
    return meter.ALA_Manufacturer == telegram.alaManufacturer && quint32(meter.ALA_Address) == telegram.alaAddress
        && meter.ALA_Version == telegram.alaVersion && meter.ALA_DeviceType == telegram.alaDeviceType;
}

std::unique_ptr<TSlave_wMBus> newMeter(const WirelessTelegram &telegram)
{
    auto meter = std::make_unique<TSlave_wMBus>();
    meter->Message_Type = telegram.cField;
    meter->LLA_Manufacturer = telegram.llaManufacturer;
    meter->LLA_Manu_str = Trova_Man(telegram.llaManufacturer);
    meter->LLA_Address = qint32(telegram.llaAddress);
    meter->LLA_Version = telegram.llaVersion;
    meter->LLA_DeviceType = telegram.llaDeviceType;
    meter->ALA_Manufacturer = telegram.alaManufacturer;
    meter->ALA_Manu_str = Trova_Man(telegram.alaManufacturer);
    meter->ALA_Address = qint32(telegram.alaAddress);
    meter->ALA_Version = telegram.alaVersion;
    meter->ALA_DeviceType = telegram.alaDeviceType;
    return meter;
}

} // namespace

int takeWirelessTelegram(
    WirelessSlaveList &meters, WirelessTelegram telegram, MBusRecordDecoder &decoder, const QDateTime &now)
{
    auto found = std::find_if(
        meters.begin(), meters.end(), [&telegram](const auto &meter) { return sameMeter(*meter, telegram); });
    if (found == meters.end()) {
        meters.push_back(newMeter(telegram));
        found = meters.end() - 1;
    }
    TSlave_wMBus &meter = **found;
    // Emptied before the telegram is known to be readable, so one that cannot be read leaves the
    // meter without records.
    meter.List_Var.clear();
    meter.DateTime = now;
    meter.RSSI = telegram.rssi;
    // The order of the tests keeps decryption from running without a data offset or without a key.
    const bool readable = telegram.dataOffset >= 0
        && (!telegram.isEncrypted() || (meter.Enable_Key && decryptWirelessTelegram(telegram, meter.Key)));
    // A plain telegram with an unknown transport layer is unreadable too, but does not count as
    // encrypted.
    meter.Cripted = telegram.isEncrypted() && !readable;
    if (readable && telegram.dataOffset < telegram.bytes.size()) {
        // The length passed is the last byte's index counted from the data: 30 bytes with offset
        // 15 give 14.
        const auto *data = reinterpret_cast<const quint8 *>(telegram.bytes.constData()) + telegram.dataOffset;
        decoder.Decode_Records(meter.List_Var, qint32(telegram.bytes.size() - telegram.dataOffset - 1), data,
            MBusRecordDecoder::IdleFillers::Listed);
    }
    return int(found - meters.begin());
}

std::optional<HeardMeter> WirelessMeterList::takeDatagram(
    QByteArrayView datagram, TRadioModule module, const QDateTime &now)
{
    std::optional<WirelessTelegram> telegram = readWirelessTelegram(datagram, module);
    if (!telegram)
        return std::nullopt;
    // Parsing touches nothing shared and stays outside the lock; the copy below must be made
    // before the lock ends.
    std::lock_guard lock(m_mutex);
    const int index = takeWirelessTelegram(m_meters, std::move(*telegram), m_decoder, now);
    return HeardMeter {index, std::make_shared<const TSlave_wMBus>(*m_meters[size_t(index)])};
}

int WirelessMeterList::size() const
{
    std::lock_guard lock(m_mutex);
    return int(m_meters.size());
}

std::optional<TSlave_wMBus> WirelessMeterList::meter(int index) const
{
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= int(m_meters.size()))
        return std::nullopt;
    return *m_meters[size_t(index)];
}

void WirelessMeterList::clear()
{
    std::lock_guard lock(m_mutex);
    m_meters.clear();
}
