#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace browser {

class SearchLock;

// The pattern box's text.
class PatternText : public QObject
{
    Q_OBJECT

public:
    PatternText(const SearchLock &lock, QObject *parent = nullptr);

    QString Text() const { return m_text; }
    void setText(const QString &text);

    // The user's edit; false when refused while a search runs.
    bool userEdit(const QString &text);

    // The Change notification, run inside the set or edit that raised it.
    void onChange(std::function<void()> handler) { m_changeHandler = std::move(handler); }

signals:
    void textChanged();

private:
    const SearchLock &m_lock;
    QString m_text = QStringLiteral("*.*");
    std::function<void()> m_changeHandler;
};

} // namespace browser
