#pragma once

#include <atomic>
#include <functional>

#include "mbus/MBusScanClock.h"

// The scan's time in tests, independent of the machine's pace: it runs only in the scan's own pauses, and only while
// every fake the scan talks to has settled (nothing sent to it waits to be read or answered, and nothing it answered
// waits to be taken). A reply therefore never comes too late however slowly the threads run, and a reply that never
// comes still runs the wait out, in a few milliseconds.
class SettledScanClock : public MBusScanClock {
public:
    quint32 tickCount() override { return m_now.load(); }
    void pause(int milliseconds) override;

    // A fake the scan talks to, with whether it has settled; registered for the fake's lifetime.
    class Peer {
    public:
        explicit Peer(std::function<bool()> settled);
        ~Peer();
        Peer(const Peer &) = delete;
        Peer &operator=(const Peer &) = delete;

    private:
        std::function<bool()> m_settled;
        friend class SettledScanClock;
    };

private:
    static bool peersSettled();

    std::atomic<quint32> m_now {0};
};
