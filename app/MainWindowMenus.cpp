// The menus, the tool bar and the recent-file list of MainWindow.
#include "MainWindow.h"

#include "CodePageMenu.h"
#include "FrameCommands.h"
#include "LanguageMenu.h"
#include "OutlineDock.h"
#include "ProblemsDock.h"
#include "PropertyPanel.h"
#include "RecentFileList.h"
#include "ScreenSizeMenu.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QToolBar>

namespace ovra {

void MainWindow::buildMenus() {
    FrameCommands& c = *frameCommands;
    fileMenu = menuBar()->addMenu(tr("文件(&F)"));
    fileMenu->addActions({c.fileNew, c.fileNewFromTemplate, c.fileOpen, c.fileSave, c.fileSaveAs});
    fileMenu->addSeparator();
    fileMenu->addAction(c.importScreens);
    fileMenu->addSeparator();
    recentPlaceholder = fileMenu->addAction(tr("最近文件"));
    recentPlaceholder->setEnabled(false);
    fileMenu->addSeparator();
    fileMenu->addAction(c.appExit);
    rebuildRecentFiles();

    QMenu* edit = menuBar()->addMenu(tr("编辑(&E)"));
    edit->addActions({c.editUndo, c.editRedo});
    edit->addSeparator();
    edit->addActions({c.editCut, c.editCopy, c.editPaste, c.pasteAsIs});
    edit->addSeparator();
    edit->addAction(c.bitmapsToTop);
    edit->addSeparator();
    edit->addActions({c.unlock, c.lock});
    edit->addSeparator();
    edit->addActions({c.retrieve, c.scaleToScreenSize});
    edit->addSeparator();
    edit->addActions({c.bringToFront, c.sendToBack, c.selectAll});

    QMenu* view = menuBar()->addMenu(tr("视图(&V)"));
    view->addActions({c.viewToolBar, c.viewStatusBar, c.togglePalette, c.pageDialog,
                      outline->toggleViewAction(), problems->toggleViewAction(),
                      panel->toggleViewAction()});
    view->addSeparator();
    view->addActions({c.zoomIn, c.zoomOut, c.zoomReset});
    view->addActions({c.showGrid, c.snapToGrid, c.snapToGuides});
    view->addMenu(screenSizeMenu);
    view->addMenu(languages);

    codePages = new CodePageMenu(this);
    menuBar()->addMenu(codePages);

    QMenu* run = menuBar()->addMenu(tr("运行(&R)"));
    run->addAction(c.runTrial);
    QMenu* help = menuBar()->addMenu(tr("帮助(&H)"));
    help->addActions({c.userManual, c.appAbout});

    // An accelerator without a menu item still needs a home to fire from.
    addAction(c.deleteSelection);
}

void MainWindow::buildToolBar() {
    toolBar = addToolBar(tr("工具栏"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setIconSize(QSize(21, 15));
    FrameCommands& c = *frameCommands;
    toolBar->addAction(c.fileOpen);
    toolBar->addSeparator();
    toolBar->addActions({c.unusedA, c.unusedB, c.screenAction(0)});
    for (qint32 screen = 1; screen <= 15; ++screen) {
        toolBar->addAction(c.screenAction(screen));
        if (screen == 7 || screen == 13 || screen == 14 || screen == 15)
            toolBar->addSeparator();
    }
    toolBar->addActions({c.screenAction(50), c.alignTop, c.alignBottom, c.alignLeft, c.alignRight,
                         c.matchHeight, c.matchWidth, c.spreadHorizontally, c.spreadVertically});
    toolBar->addSeparator();
    toolBar->addActions({c.setGroup, c.screenColours});
    toolBar->addSeparator();
    toolBar->addActions({c.editUndo, c.editRedo});
    toolBar->addSeparator();
    toolBar->addAction(c.runTrial);
    for (QAction* action : toolBar->actions()) {
        const QVariant name = action->property(FrameCommands::accessibleNameProperty);
        if (name.isValid())
            toolBar->widgetForAction(action)->setAccessibleName(name.toString());
    }
}

void MainWindow::rebuildRecentFiles() {
    qDeleteAll(recentActions);
    recentActions.clear();
    const QStringList files = recentFiles.files();
    recentPlaceholder->setVisible(files.isEmpty());
    for (int i = 0; i < files.size(); ++i) {
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]), fileMenu);
        const QString file = files[i];
        connect(action, &QAction::triggered, this, [this, file] { openRecentFile(file); });
        fileMenu->insertAction(recentPlaceholder, action);
        recentActions << action;
    }
}

} // namespace ovra
