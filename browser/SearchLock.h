#pragma once

#include <QObject>

namespace browser {

// Held by a running search. While it is held the browser's models refuse
// every command of the user; the walk and the program move them as before.
class SearchLock : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool held() const { return m_held; }

    // Holds the lock for its lifetime.
    class Hold
    {
    public:
        explicit Hold(SearchLock &lock);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        SearchLock &m_lock;
    };

signals:
    void released();

private:
    bool m_held = false;
};

} // namespace browser
