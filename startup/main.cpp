#include "assets/Assets.h"
#include "mainwindow/SearchWindow.h"
#include "process/Process.h"
#include "settings/SettingsKeys.h"
#include "startup/CommandLine.h"
#include "startup/DisplayCheck.h"
#include "startup/Form1.h"
#include "translations/Translation.h"

#include <QApplication>
#include <QIcon>
#include <memory>
#include <optional>

int main(int argc, char *argv[])
{
    process::returnLargeBlocksWhenFreed();
    QApplication::setOrganizationName(settings::keys::organization);
    QApplication::setApplicationName(settings::keys::application);
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    translations::Translation translation;
    startup::judgeArguments(argc, argv, translation);

    // The window system starts inside the application object's constructor.
    std::optional<startup::DisplayCheck> displayCheck(std::in_place, translation);
    QApplication app(argc, argv);
    displayCheck.reset();
    translation.install();

    QApplication::setDesktopFileName(QStringLiteral("quorvel"));
    QApplication::setWindowIcon(QIcon(assets::applicationIcon));

    // Made when first needed: by the hand-over, or by Esc on the splash
    // before it, which the window then keeps for its start-up search.
    std::unique_ptr<SearchWindow> mainWindow;
    const auto window = [&mainWindow]() -> SearchWindow & {
        if (!mainWindow)
            mainWindow = std::make_unique<SearchWindow>();
        return *mainWindow;
    };
    Form1 splash([&window] { window().Show(); });
    QObject::connect(&splash, &Form1::stopRequested, &splash, [&window] { window().stopSearch(); });
    splash.show();
    return app.exec();
}
