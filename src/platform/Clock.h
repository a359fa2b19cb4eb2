#pragma once

#include <QDate>

// The calendar day, as the system clock gives it, unless a test has fixed the day.
QDate currentDate();
// Fixes the day that currentDate() gives; an invalid date goes back to the system clock.
void setCurrentDate(QDate date);
