/*
 * Backs the scan's ticks with a monotonic clock, so changing the system time does not disturb
 * time-outs.
 */
#include "mbus/MBusScanClock.h"

#include <chrono>
#include <thread>

quint32 SystemScanClock::tickCount()
{
    using namespace std::chrono;
    return quint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemScanClock::pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
