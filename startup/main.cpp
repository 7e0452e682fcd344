#include "assets/Assets.h"
#include "mainwindow/SearchWindow.h"
#include "settings/SettingsKeys.h"
#include "startup/Form1.h"

#include <QApplication>
#include <QIcon>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(settings::keys::organization);
    QApplication::setApplicationName(settings::keys::application);
    QApplication::setDesktopFileName(QStringLiteral("quorvel"));
    QApplication::setWindowIcon(QIcon(assets::applicationIcon));

    std::unique_ptr<SearchWindow> mainWindow;
    Form1 splash([&mainWindow] {
        if (!mainWindow)
            mainWindow = std::make_unique<SearchWindow>();
        mainWindow->Show();
    });
    QObject::connect(&splash, &Form1::stopRequested, &splash, [&mainWindow] {
        if (mainWindow)
            mainWindow->stopSearch();
    });
    splash.show();
    return app.exec();
}
