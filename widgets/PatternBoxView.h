#pragma once

#include <QLineEdit>

namespace browser {
class PatternText;
}

namespace widgets {

// The pattern box. Every change of its text the user makes (keys, input
// method, paste, drop, undo, an accessibility tool) becomes an edit the
// model may refuse; a refused edit is undone on the spot. Files dropped
// here, a dragged result among them, are refused: their path is no pattern,
// and would leave the file list empty.
class PatternBoxView : public QLineEdit
{
    Q_OBJECT

public:
    explicit PatternBoxView(browser::PatternText &model, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void showModel();
    void edited();

    browser::PatternText &m_model;
    bool m_showingModel = false;
};

} // namespace widgets
