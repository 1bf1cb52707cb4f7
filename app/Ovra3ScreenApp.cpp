#include "Ovra3ScreenApp.h"

#include "AboutDialog.h"
#include "CMainFrame.h"
#include "COvra1ScreenDoc.h"
#include "CodePage.h"
#include "DialogRunner.h"
#include "RecentFileList.h"
#include "SplashWindow.h"

#include <QLocale>
#include <QScreen>
#include <QSettings>

namespace ovra {

Ovra3ScreenApp::Ovra3ScreenApp(QSettings& settings, DialogRunner& runner)
    : settings(settings), runner(runner), recent(std::make_unique<RecentFileList>(settings)) {}

Ovra3ScreenApp::~Ovra3ScreenApp() = default;

bool Ovra3ScreenApp::start(const StartupOptions& options) {
    splash = options.splash;
    frame = std::make_unique<CMainFrame>(settings, runner, *recent, options.codePage);
    QObject::connect(frame.get(), &CMainFrame::aboutRequested, frame.get(),
                     [this] { showAbout(); });
    if (!options.fileName.isEmpty())
        return frame->document().openDocument(options.fileName);
    return true;
}

void Ovra3ScreenApp::showMainWindow() {
    // Without a window manager a maximize request is ignored: fill the screen ourselves.
    if (const QScreen* screen = frame->screen())
        frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
    if (splash) {
        auto* window = new SplashWindow(frame.get());
        window->show();
    }
}

void Ovra3ScreenApp::showAbout() {
    AboutDialog dialog(frame.get());
    runner.runModal(dialog);
}

} // namespace ovra
