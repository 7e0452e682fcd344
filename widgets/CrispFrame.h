#pragma once

#include <QWidget>

class QFrame;

namespace widgets {

// A framed view's frame once more, over its viewport and scroll bars: at a
// fractional scale the style's one-pixel line falls between device pixels
// that the view's own children then cover. Each side is filled as the
// outermost logical pixel in the colour the style gives it, so it always
// keeps a whole device pixel.
class CrispFrame : public QWidget
{
    Q_OBJECT

public:
    explicit CrispFrame(QFrame &framed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFrame &m_framed;
};

} // namespace widgets
