#include "mainwindow/SearchWindow.h"

#include "widgets/ListBoxView.h"

#include <QFrame>
#include <QMenuBar>
#include <QPushButton>

namespace {

void fillBackground(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The window system's title-bar and button-face colours, taken from the
// palette roles that stand for them on every desktop.
QColor activeTitleBar(const QPalette &p) { return p.color(QPalette::Active, QPalette::Highlight); }
QColor inactiveTitleBar(const QPalette &p) { return p.color(QPalette::Inactive, QPalette::Dark); }
QColor buttonFace(const QPalette &p) { return p.color(QPalette::Active, QPalette::Button); }

} // namespace

void SearchWindow::applyLook()
{
    QFont font;
    // The first family is the classic dialog face; the fallbacks have close
    // metrics, so every caption fits its control.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);

    const QPalette system = palette();
    // The whole window, so that a taller frame than the layout needs shows
    // the same colour below the panels; the menu bar keeps the system's.
    fillBackground(this, QPalette::Window, inactiveTitleBar(system));
    menuBar()->setPalette(system);
    fillBackground(Picture2, QPalette::Window, activeTitleBar(system));
    fillBackground(Picture1, QPalette::Window, buttonFace(system));

    QPalette results = lstFoundFilesView->palette();
    results.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    results.setColor(QPalette::Text, Qt::black);
    lstFoundFilesView->setPalette(results);

    for (QPushButton *button : {cmdSearch, cmdExit}) {
        QPalette grey = button->palette();
        grey.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
        button->setPalette(grey);
    }
}
