#include "platform/Clock.h"

namespace {
QDateTime g_fixed;
}

QDateTime currentDateTime()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate currentDate()
{
    return currentDateTime().date();
}

void setCurrentDateTime(const QDateTime &dateTime)
{
    g_fixed = dateTime;
}
