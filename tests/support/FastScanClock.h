#pragma once

#include <chrono>
#include <thread>

#include "mbus/MBusScanClock.h"

// The scan's time twenty times faster: a REQ_UD2 wait of 1802 ms takes 90 ms.
class FastScanClock : public MBusScanClock {
public:
    quint32 tickCount() override
    {
        return quint32(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count() * kSpeed);
    }
    void pause(int milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 1000 / kSpeed));
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kSpeed = 20;
    Clock::time_point m_start = Clock::now();
};
