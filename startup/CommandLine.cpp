#include "startup/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace startup {

namespace {

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Finds the files that match a pattern (by default *.m3u) below a folder and\n"
        "opens the one you double-click. The folder and the pattern are chosen in the\n"
        "window and remembered; the window system's own options (-platform, -style)\n"
        "are accepted."));
    // Like the window system's options, so that -style is never read as -s -t -y...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
}

} // namespace

void answerInformationRequests(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describe(parser);
    // The window system's options are unknown here: they are weighed later.
    parser.parse(arguments);
    const bool help = parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
    const bool version = parser.isSet(QStringLiteral("version"));
    if (!help && !version)
        return;
    // The usage names the program as it was called, which takes an application
    // object; one without a window system needs no display. Both answers end
    // the program.
    const QCoreApplication answering(argc, argv);
    if (version)
        parser.showVersion();
    parser.showHelp(EXIT_SUCCESS);
}

void refuseUnknownArguments()
{
    QCommandLineParser parser;
    describe(parser);
    parser.process(*QCoreApplication::instance());
    const QStringList leftOver = parser.positionalArguments();
    if (leftOver.isEmpty())
        return;
    // Worded and ended as process() does for an unknown option.
    std::fprintf(stderr, "%s: Unexpected argument '%s'.\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(leftOver.constFirst()));
    std::exit(EXIT_FAILURE);
}

} // namespace startup
