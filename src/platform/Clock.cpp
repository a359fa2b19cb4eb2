/*
 * Reads the system's clocks unless an override, held for the whole process, has been set.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>

namespace {
QDateTime g_fixed;
std::function<qint64()> g_steadyClock;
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

qint64 steadyMilliseconds()
{
    if (g_steadyClock)
        return g_steadyClock();
    // Each call starts a new timer, but all count from one reference, so results can be
    // subtracted.
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

void setSteadyClock(std::function<qint64()> clock)
{
    g_steadyClock = std::move(clock);
}
