#include "DialogRunner.h"
#include "Ovra3ScreenApp.h"
#include "RecoveryStore.h"
#include "StartupOptions.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovra3Screen"));
    const ovra::StartupOptions options =
        ovra::StartupOptions::parse(application.arguments().mid(1));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "ovra3screen: %s\n%s", qPrintable(options.error),
                     qPrintable(ovra::StartupOptions::usage()));
        return 2;
    }
    QSettings settings(QStringLiteral("Ovra3 Screen"), QStringLiteral("Ovra3Screen"));
    ovra::DialogRunner runner;
    ovra::Ovra3ScreenApp app(settings, runner, ovra::RecoveryStore::defaultFolder());
    if (!app.start(options))
        return 1;
    app.showMainWindow();
    return application.exec();
}
