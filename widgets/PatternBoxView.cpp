/*
 * Keeps a line edit and a browser::PatternText model on the same text. A model change is shown
 * with a flag set, so the textChanged it causes is not taken for an edit. Every other change is
 * offered to the model, which may refuse it. Drags carrying URLs are turned away before the line
 * edit sees them.
 */
#include "widgets/PatternBoxView.h"

#include "browser/PatternText.h"

#include <QDropEvent>
#include <QMimeData>
#include <limits>

namespace widgets {

PatternBoxView::PatternBoxView(browser::PatternText &model, QWidget *parent)
    : QLineEdit(parent)
    , m_model(model)
{
    // No limit of the box's own: the box, the search and the saved pattern
    // always hold the same text.
    setMaxLength(std::numeric_limits<int>::max());
    showModel();
    connect(&m_model, &browser::PatternText::textChanged, this, &PatternBoxView::showModel);
    connect(this, &QLineEdit::textChanged, this, &PatternBoxView::edited);
}

void PatternBoxView::showModel()
{
    // Equal text is not set again, because setText would move the cursor and clear the undo
    // history.
    if (text() == m_model.Text())
        return;
    m_showingModel = true;
    setText(m_model.Text());
    m_showingModel = false;
}

void PatternBoxView::edited()
{
    // A refused edit brings back the model's text.
    if (!m_showingModel && !m_model.userEdit(text()))
        showModel();
}

bool PatternBoxView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (static_cast<QDropEvent *>(event)->mimeData()->hasUrls()) {
            // Ignored but reported as handled: the line edit never accepts the drag, so nothing
            // can be dropped.
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

} // namespace widgets
