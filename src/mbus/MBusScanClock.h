#pragma once

#include <QtGlobal>

// The time of the scan: a millisecond tick count and the pauses between steps. Tests give a faster one, so that a
// scan's waits of seconds take milliseconds.
class MBusScanClock {
public:
    virtual ~MBusScanClock() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual quint32 tickCount() = 0;
    virtual void pause(int milliseconds) = 0;
};

// The real time.
class SystemScanClock : public MBusScanClock {
public:
    quint32 tickCount() override;
    void pause(int milliseconds) override;
};
