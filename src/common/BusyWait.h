#pragma once

#include <QObject>

// A wait of the user-interface thread that keeps the windows painting (the waiting code processes events) but takes
// no input: while a BusyWait lives the busy cursor shows, and every click, key, wheel turn and close request given
// to any window is dropped, so nothing is run again or closed under the wait. Input that the window system still
// holds when the wait ends is dropped too, never replayed afterwards.
class BusyWait : public QObject
{
public:
    BusyWait();
    ~BusyWait() override;
    BusyWait(const BusyWait &) = delete;
    BusyWait &operator=(const BusyWait &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Runs the work under a BusyWait and gives what it gives.
template<class Work> auto busyWhile(Work &&work)
{
    const BusyWait busy;
    return work();
}
