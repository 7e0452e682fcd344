#pragma once

#include "widgets/CoalescedListView.h"

namespace browser {
class FileList;
}

namespace widgets {

// Shows the file list's matching names.
class FileListView : public CoalescedListView
{
    Q_OBJECT

public:
    explicit FileListView(const browser::FileList &model, QWidget *parent = nullptr);

protected:
    void publish() override;

private:
    const browser::FileList &m_model;
};

} // namespace widgets
