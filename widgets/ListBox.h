#pragma once

#include "widgets/CoalescedListView.h"

#include <functional>
#include <vector>

namespace widgets {

// The result list: unsorted, entries in the order added, one selectable.
class ListBox : public CoalescedListView
{
public:
    // The largest count a 16-bit index addresses.
    static constexpr int defaultCapacity = 32767;

    explicit ListBox(QWidget *parent = nullptr);

    void Clear();
    // Throws Failure(OutOfMemory) and adds nothing once the list is full.
    void AddItem(const QString &text);
    int ListCount() const { return int(m_items.size()); }
    QString List(int index) const;
    int ListIndex() const { return m_listIndex; }
    void setListIndex(int index);
    // The highlighted entry, or the empty text.
    QString Text() const { return List(m_listIndex); }

    void onDoubleClick(std::function<void()> handler) { m_doubleClickHandler = std::move(handler); }
    void setCapacityForTesting(int capacity) { m_capacity = capacity; }

protected:
    void publish() override;
    // A double-click anywhere in the list counts, on an entry or not.
    void mouseDoubleClicked(bool onEntry) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:

    std::vector<QString> m_items;
    int m_capacity = defaultCapacity;
    int m_listIndex = -1;
    bool m_clearedSincePublish = false;
    bool m_publishing = false;
    std::function<void()> m_doubleClickHandler;
};

} // namespace widgets
