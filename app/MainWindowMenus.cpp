// The menus, the tool bar and the recent-file list of MainWindow.
#include "MainWindow.h"

#include "CodePageMenu.h"
#include "CommandIds.h"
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
    using namespace Command;
    FrameCommands& c = *frameCommands;
    fileMenu = menuBar()->addMenu(tr("文件(&F)"));
    fileMenu->addActions(
        {c.action(fileNew), c.action(fileOpen), c.action(fileSave), c.action(fileSaveAs)});
    fileMenu->addSeparator();
    recentPlaceholder = fileMenu->addAction(tr("最近文件"));
    recentPlaceholder->setEnabled(false);
    fileMenu->addSeparator();
    fileMenu->addAction(c.action(appExit));
    rebuildRecentFiles();

    QMenu* edit = menuBar()->addMenu(tr("编辑(&E)"));
    edit->addActions({c.action(editUndo), c.action(editRedo)});
    edit->addSeparator();
    edit->addActions(
        {c.action(editCut), c.action(editCopy), c.action(editPaste), c.action(pasteAsIs)});
    edit->addSeparator();
    edit->addAction(c.action(bitmapsToTop));
    edit->addSeparator();
    edit->addActions({c.action(unlock), c.action(lock)});
    edit->addSeparator();
    edit->addAction(c.action(retrieve));
    edit->addSeparator();
    edit->addActions({c.action(bringToFront), c.action(sendToBack), c.action(selectAll)});

    QMenu* view = menuBar()->addMenu(tr("视图(&V)"));
    view->addActions({c.action(viewToolBar), c.action(viewStatusBar), c.action(togglePalette),
                      c.action(pageDialog), outline->toggleViewAction(),
                      problems->toggleViewAction(), panel->toggleViewAction()});
    view->addSeparator();
    view->addActions({c.action(zoomIn), c.action(zoomOut), c.action(zoomReset)});
    view->addActions({c.action(showGrid), c.action(snapToGrid), c.action(snapToGuides)});
    view->addMenu(screenSizeMenu);
    view->addMenu(languages);

    codePages = new CodePageMenu(this);
    menuBar()->addMenu(codePages);

    QMenu* help = menuBar()->addMenu(tr("帮助(&H)"));
    help->addAction(c.action(appAbout));

    // Accelerators without a menu item still need a home to fire from.
    addActions({c.action(deleteSelection), c.action(nextPane), c.action(previousPane)});
}

void MainWindow::buildToolBar() {
    using namespace Command;
    toolBar = addToolBar(tr("工具栏"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setIconSize(QSize(21, 15));
    FrameCommands& c = *frameCommands;
    toolBar->addAction(c.action(fileOpen));
    toolBar->addSeparator();
    toolBar->addActions({c.action(unusedA), c.action(unusedB), c.action(persistent)});
    for (int i = 0; i < 15; ++i) {
        toolBar->addAction(c.action(screenCommands[i]));
        if (i == 6 || i == 12 || i == 13 || i == 14)
            toolBar->addSeparator();
    }
    toolBar->addActions({c.action(screen50), c.action(alignTop), c.action(alignBottom),
                         c.action(alignLeft), c.action(alignRight), c.action(matchHeight),
                         c.action(matchWidth), c.action(spreadHorizontally),
                         c.action(spreadVertically)});
    toolBar->addSeparator();
    toolBar->addActions({c.action(setGroup), c.action(screenColours)});
    toolBar->addSeparator();
    toolBar->addActions({c.action(editUndo), c.action(editRedo)});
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
