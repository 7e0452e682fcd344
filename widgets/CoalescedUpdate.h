#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace widgets {

// Hands a view's changed contents to the screen at most once per interval.
// A walk changes the lists once per folder, far faster than a screen shows;
// without this, painting and relayout dominate the whole search.
class CoalescedUpdate
{
public:
    static constexpr int intervalMs = 50;

    explicit CoalescedUpdate(std::function<void()> publish);
    void request();
    // Publishes at once if anything is pending (before user input is mapped
    // onto what is shown).
    void flush();

private:
    void publishNow();

    std::function<void()> m_publish;
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    bool m_pending = false;
};

} // namespace widgets
