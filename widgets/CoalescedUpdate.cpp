/*
 * Calls the publish function at most once per intervalMs, merging every request made while one is
 * pending into a single later call; flush publishes a pending request at once.
 */
#include "widgets/CoalescedUpdate.h"

namespace widgets {

CoalescedUpdate::CoalescedUpdate(std::function<void()> publish)
    : m_publish(std::move(publish))
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { publishNow(); });
}

void CoalescedUpdate::request()
{
    if (m_pending)
        return;
    m_pending = true;
    // Before any publish, a request fires on the next event-loop pass; 20 ms after the last
    // publish, the timer waits the remaining 30 ms.
    const qint64 since = m_sinceLast.isValid() ? m_sinceLast.elapsed() : intervalMs;
    m_timer.start(since >= intervalMs ? 0 : int(intervalMs - since));
}

void CoalescedUpdate::flush()
{
    if (!m_pending)
        return;
    m_timer.stop();
    publishNow();
}

void CoalescedUpdate::publishNow()
{
    m_pending = false;
    m_sinceLast.start();
    m_publish();
}

} // namespace widgets
