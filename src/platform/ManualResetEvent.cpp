/*
 * Guards one flag with a mutex and wakes waiting threads through a condition variable.
 */
#include "platform/ManualResetEvent.h"

#include <chrono>

void ManualResetEvent::set()
{
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_changed.notify_all();
}

void ManualResetEvent::reset()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool ManualResetEvent::isSet() const
{
    std::lock_guard lock(m_mutex);
    return m_set;
}

bool ManualResetEvent::wait(int milliseconds)
{
    std::unique_lock lock(m_mutex);
    // The predicate returns at once if already set, and keeps spurious wake-ups waiting.
    return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_set; });
}
