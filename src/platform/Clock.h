#pragma once

#include <functional>

#include <QDate>
#include <QDateTime>

// The local date and time, as the system clock gives them, unless a test has fixed them.
QDateTime currentDateTime();
// The calendar day of currentDateTime().
QDate currentDate();
// Fixes what currentDateTime() gives; an invalid one goes back to the system clock.
void setCurrentDateTime(const QDateTime &dateTime);

// Milliseconds on a steady clock, from an arbitrary start: how long a check the user waits for has lasted (the
// converter's reachability check), unless a test has put a clock of its own in its place.
qint64 steadyMilliseconds();
// Puts a clock in place of the steady clock; an empty one goes back to the system's.
void setSteadyClock(std::function<qint64()> clock);
