#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <QByteArrayView>
#include <QDateTime>

#include "mbus/MBusRecordDecoder.h"
#include "mbus/WirelessSlaves.h"
#include "mbus/WirelessTelegram.h"

// Takes a telegram into the list of meters heard: finds its meter by the application-layer identity (or appends
// it), decrypts it with the meter's key when it has one, and replaces the meter's records by the telegram's (the
// idle fillers listed among them). Returns the meter's index in the list.
int takeWirelessTelegram(
    WirelessSlaveList &meters, WirelessTelegram telegram, MBusRecordDecoder &decoder, const QDateTime &now);

// A meter as a telegram left it: its place in the list and a copy of it that nothing changes afterwards.
struct HeardMeter {
    int index = -1;
    std::shared_ptr<const TSlave_wMBus> meter;
};

// The meters heard by a wireless scan. The scan takes telegrams into it on its own thread while the window reads
// it and enters keys, so every access holds one lock; a meter leaves the list only as a copy, never as a reference
// that a later telegram or the emptying of the list could pull away.
class WirelessMeterList {
public:
    // Takes a datagram heard while listening: none when its size does not pass the module's length test or a layer
    // it states runs past its bytes.
    std::optional<HeardMeter> takeDatagram(QByteArrayView datagram, TRadioModule module, const QDateTime &now);

    int size() const;
    // A copy of the meter at the index, or none.
    std::optional<TSlave_wMBus> meter(int index) const;
    void clear();

    // Runs the function on the list under the lock: a writer reading every meter, or the window setting what it
    // shows checked. The function must not keep a reference to a meter once it returns.
    template<typename Function> decltype(auto) access(Function &&function)
    {
        std::lock_guard lock(m_mutex);
        return function(m_meters);
    }
    template<typename Function> decltype(auto) access(Function &&function) const
    {
        std::lock_guard lock(m_mutex);
        return function(std::as_const(m_meters));
    }

private:
    mutable std::mutex m_mutex;
    WirelessSlaveList m_meters;
    MBusRecordDecoder m_decoder;
};
