#include "ApplicationVersion.h"
#include "DialogRunner.h"
#include "DisplayCheck.h"
#include "Ovra3ScreenApp.h"
#include "RecoveryStore.h"
#include "StartupOptions.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    // Everything that needs no window is answered before QApplication looks for a display.
    const ovra::StartupOptions options = ovra::StartupOptions::parse(argumentsOf(argc, argv));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "ovra3screen: %s (see ovra3screen --help)\n",
                     qPrintable(options.error));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(ovra::StartupOptions::usage()), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("ovra3screen %s\n", ovra::applicationVersion);
        return 0;
    }
    if (!ovra::DisplayCheck::available(QProcessEnvironment::systemEnvironment(), options.platform,
                                       options.display)) {
        std::fprintf(stderr, "ovra3screen: %s\n", qPrintable(ovra::DisplayCheck::missingText()));
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovra3Screen"));
    QApplication::setApplicationVersion(QLatin1String(ovra::applicationVersion));
    QSettings settings(QStringLiteral("Ovra3 Screen"), QStringLiteral("Ovra3Screen"));
    ovra::DialogRunner runner;
    ovra::Ovra3ScreenApp app(settings, runner, ovra::RecoveryStore::defaultFolder());
    if (!app.start(options))
        return 1;
    app.showMainWindow();
    return application.exec();
}
