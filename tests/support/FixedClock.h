#pragma once

#include <QDateTime>

#include "platform/Clock.h"

// Fixes the program's date and time while it lives.
struct FixedClock {
    explicit FixedClock(const QDateTime &dateTime) { setCurrentDateTime(dateTime); }
    ~FixedClock() { setCurrentDateTime({}); }
};
