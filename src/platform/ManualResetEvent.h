#pragma once

#include <condition_variable>
#include <mutex>

#include <QString>

// An event that stays signalled until it is reset, for one thread to wait on another. The name only labels it:
// it is shared inside this process, not between processes.
class ManualResetEvent
{
public:
    explicit ManualResetEvent(QString name) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    void set();
    void reset();
    bool isSet() const;
    // Waits until the event is set or the time runs out; true when it is set.
    bool wait(int milliseconds);

private:
    QString m_name;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};
