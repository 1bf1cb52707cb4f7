// A designer that edits a set and waits to be killed, for the crash-recovery tests:
//   recovery_child <settings.ini> <recovery folder> [set file]
// It prints "edited" once the set is modified and its first recovery copy is written.
#include "AutoRecovery.h"
#include "ControlKind.h"
#include "ControlPalette.h"
#include "DesignView.h"
#include "DialogRunner.h"
#include "MainWindow.h"
#include "Ovra3ScreenApp.h"
#include "StartupOptions.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        return 2;
    QSettings settings(arguments[1], QSettings::IniFormat);
    ovra::DialogRunner runner;
    ovra::Ovra3ScreenApp app(settings, runner, arguments[2]);
    ovra::StartupOptions options;
    options.splash = false;
    options.codePage = "windows-1252";
    options.fileName = arguments.value(3);
    if (!app.start(options))
        return 1;
    ovra::MainWindow& frame = app.mainFrame();
    frame.paletteButtons().button(ovra::ControlKind::Label)->click();
    frame.view().placeAt(QPoint(30, 40));
    // The copy the next tick would write, now: the tests wait for this line, not for a clock.
    app.recovery().writeCopy();
    std::printf("edited\n");
    std::fflush(stdout);
    return application.exec();
}
