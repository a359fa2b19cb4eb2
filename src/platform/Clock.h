#pragma once

#include <QDate>
#include <QDateTime>

// The local date and time, as the system clock gives them, unless a test has fixed them.
QDateTime currentDateTime();
// The calendar day of currentDateTime().
QDate currentDate();
// Fixes what currentDateTime() gives; an invalid one goes back to the system clock.
void setCurrentDateTime(const QDateTime &dateTime);
