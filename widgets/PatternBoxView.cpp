#include "widgets/PatternBoxView.h"

#include "browser/PatternText.h"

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
    if (text() == m_model.Text())
        return;
    m_showingModel = true;
    setText(m_model.Text());
    m_showingModel = false;
}

void PatternBoxView::edited()
{
    if (!m_showingModel && !m_model.userEdit(text()))
        showModel();
}

} // namespace widgets
