#pragma once

#include "StartupOptions.h"

#include <memory>

class QSettings;

namespace ovra {

class CMainFrame;
class DialogRunner;
class RecentFileList;

// The application object: settings, the recent-file list, the main window, the splash and
// the About box. Settings come in from outside so tests can use a file of their own.
class Ovra3ScreenApp {
public:
    Ovra3ScreenApp(QSettings& settings, DialogRunner& runner);
    ~Ovra3ScreenApp();

    // Builds the main window and opens the named file; false when that file cannot be opened
    // (the error has been shown) and the program should end.
    bool start(const StartupOptions& options);
    void showMainWindow();
    void showAbout();

    CMainFrame& mainFrame() { return *frame; }
    RecentFileList& recentFiles() { return *recent; }

private:
    QSettings& settings;
    DialogRunner& runner;
    std::unique_ptr<RecentFileList> recent;
    std::unique_ptr<CMainFrame> frame;
    bool splash = true;
};

} // namespace ovra
