/*
 * Shows the file list's names, republished through the view's coalesced requests.
 */
#include "widgets/FileListView.h"

#include "browser/FileList.h"

namespace widgets {

FileListView::FileListView(const browser::FileList &model, QWidget *parent)
    : CoalescedListView(parent)
    , m_model(model)
{
    connect(&m_model, &browser::FileList::shownChanged, this, [this] { requestPublish(); });
    requestPublish();
}

void FileListView::publish()
{
    // Each publish resets the rows to the model's current names.
    snapshot().replaceAll(m_model.names());
}

} // namespace widgets
