#include "startup/DisplayCheck.h"

#include "translations/Translation.h"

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

// The application object, which would translate, is still being made.
const translations::Translation *&translation()
{
    static const translations::Translation *chosen = nullptr;
    return chosen;
}

QString translated(const char *sourceText)
{
    return translation() ? translation()->translate("DisplayCheck", sourceText) : QString::fromUtf8(sourceText);
}

QString noDisplayLine()
{
    const QString line = QCoreApplication::applicationName() + QStringLiteral(": ")
        + translated(QT_TRANSLATE_NOOP("DisplayCheck", "no display to open the window on"));
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return line + QStringLiteral(" (")
            + translated(QT_TRANSLATE_NOOP("DisplayCheck", "neither DISPLAY nor WAYLAND_DISPLAY is set")) + QLatin1Char(')');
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

DisplayCheck::DisplayCheck(const translations::Translation &chosen)
    : m_previous(qInstallMessageHandler(holdOrEnd))
{
    translation() = &chosen;
}

DisplayCheck::~DisplayCheck()
{
    qInstallMessageHandler(m_previous);
    translation() = nullptr;
    for (const HeldMessage &message : std::as_const(heldMessages())) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
}

} // namespace startup
