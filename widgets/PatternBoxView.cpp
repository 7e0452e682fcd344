#include "widgets/PatternBoxView.h"

#include "browser/PatternText.h"

namespace widgets {

PatternBoxView::PatternBoxView(browser::PatternText &model, QWidget *parent)
    : QLineEdit(parent)
    , m_model(model)
{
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
