#include "startup/DisplayCheck.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace startup {

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> &heldMessages()
{
    static QList<HeldMessage> held;
    return held;
}

QString noDisplayLine()
{
    const QString line = QCoreApplication::applicationName() + QStringLiteral(": no display to open the window on");
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return line + QStringLiteral(" (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    // Qt's first word on it says why, for instance which display it tried.
    for (const HeldMessage &message : heldMessages()) {
        const QString reason = message.text.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (!reason.isEmpty())
            return line + QStringLiteral(" (") + reason + QLatin1Char(')');
    }
    return line;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages().append({type, QByteArray(context.category), text});
        return;
    }
    // A fatal message here can only be the window system failing to start;
    // Qt would abort right after this handler returns.
    std::fprintf(stderr, "%s\n", qPrintable(noDisplayLine()));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

DisplayCheck::DisplayCheck()
    : m_previous(qInstallMessageHandler(holdOrEnd))
{
}

DisplayCheck::~DisplayCheck()
{
    qInstallMessageHandler(m_previous);
    for (const HeldMessage &message : std::as_const(heldMessages())) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
}

} // namespace startup
