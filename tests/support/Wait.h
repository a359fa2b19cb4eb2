#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// The bound of every wait for an event in the tests: far above the time any awaited event takes, even on a machine
// busy with other work, so that it only ends a test that would otherwise never end.
constexpr int EventWaitLimitMs = 60000;

// Runs the event loop until the condition holds or the time is up; true when it holds.
template<typename Condition>
bool waitUntil(Condition condition, int milliseconds = EventWaitLimitMs)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
