/*
 * Registers a presenter that shows each message in a modal box.
 */
#include "widgets/MessageBoxes.h"

#include "process/Process.h"

#include <QApplication>
#include <QMessageBox>

namespace widgets {

void installMessageBoxes()
{
    process::setMessagePresenter([](const QString &text, const QString &title) {
        // The box is centred over the active window, or stands alone when there is none.
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
}

} // namespace widgets
