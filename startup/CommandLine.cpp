#include "startup/CommandLine.h"

#include "translations/Translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace startup {

namespace {

// The options Qt's window system takes out of the command line when it
// starts (QGuiApplication, QApplication and the X11 platform), accepted here
// so that they are not taken for unknown ones.
void acceptWindowSystemOptions(QCommandLineParser &parser)
{
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
                             "qwindowicon", "icon", "qwindowtitle", "title", "session", "style", "stylesheet",
                             "display", "name", "visual", "qmljsdebugger"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : {"reverse", "testability", "widgetcount", "nograb", "dograb"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine",
        "Finds the files that match a pattern (by default *.m3u) below a folder and\n"
        "opens the one you double-click. The folder and the pattern are chosen in the\n"
        "window and remembered; the window system's own options (-platform, -style)\n"
        "are accepted."));
    // Like the window system's options, so that -style is never read as -s -t -y...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    acceptWindowSystemOptions(parser);
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

void judgeArguments(int argc, char *argv[], translations::Translation &translation)
{
    QCommandLineParser judge;
    describe(judge);
    if (judge.parse(argumentsOf(argc, argv)) && !judge.isSet(QStringLiteral("help"))
        && !judge.isSet(QStringLiteral("help-all")) && !judge.isSet(QStringLiteral("version"))
        && judge.positionalArguments().isEmpty())
        return;

    // Every answer ends the program. The usage names the program as it was
    // called, and Qt's part of it is translated, which both take an
    // application object; one without a window system needs no display.
    QCoreApplication answering(argc, argv);
    translation.install();
    QCommandLineParser parser;
    describe(parser);
    parser.process(answering);
    // Worded and ended as process() does for an unknown option.
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                                .arg(parser.positionalArguments().constFirst())));
    std::exit(EXIT_FAILURE);
}

} // namespace startup
