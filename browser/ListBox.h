#pragma once

#include <QObject>
#include <vector>

namespace browser {

// The result list: unsorted, entries in the order added, one highlighted.
// Not part of the browser a search holds: the user may highlight results
// while a search runs.
class ListBox : public QObject
{
    Q_OBJECT

public:
    // The largest count a 16-bit index addresses.
    static constexpr int defaultCapacity = 32767;

    explicit ListBox(QObject *parent = nullptr);

    void Clear();
    // False, adding nothing, once the list is full.
    [[nodiscard]] bool AddItem(const QString &text);
    int ListCount() const { return int(m_items.size()); }
    QString List(int index) const;
    const std::vector<QString> &items() const { return m_items; }
    int ListIndex() const { return m_listIndex; }
    // Highlights an entry, -1 none; the user's and the program's command.
    void setListIndex(int index);
    // The highlighted entry, or the empty text.
    QString Text() const { return List(m_listIndex); }

    void setCapacityForTesting(int capacity) { m_capacity = capacity; }

signals:
    void cleared();
    void itemAdded();
    void highlightChanged();

private:
    std::vector<QString> m_items;
    int m_capacity = defaultCapacity;
    int m_listIndex = -1;
};

} // namespace browser
