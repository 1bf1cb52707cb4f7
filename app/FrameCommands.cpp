/*
 * Creates the designer's menu and toolbar commands as QActions owned by this object, each with an
 * object name, a caption and, where it has them, tips, an icon and shortcuts. The constructor
 * builds the plain commands first, then the screen buttons, then the arrangement commands from a
 * table, and finally the shortcuts, which need those actions to exist already. The buttons for
 * screens 1 to 15, the persistent screen 0 and screen 50 share one exclusive group. Pressing one
 * emits screenChosen, while markCurrentScreen checks the button of the shown screen under the
 * marking flag so that no signal goes back out.
 */
#include "FrameCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>

namespace ovra {

namespace {
QIcon standardIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

// Both renderings are added by name: QIcon looks for "@2x" files only when the application's
// own pixel ratio is above 1, which misses a 200% screen beside a 100% primary one.
QIcon toolIcon(const QString& name) {
    const QString base = QStringLiteral(":/images/toolbar/") + name;
    QIcon icon;
    icon.addFile(base + QStringLiteral(".png"));
    icon.addFile(base + QStringLiteral("@2x.png"));
    return icon;
}

// Lets call sites pass string literals; the text is taken as Latin-1.
QIcon toolIcon(const char* name) {
    return toolIcon(QLatin1String(name));
}
} // namespace

FrameCommands::FrameCommands(QObject* parent) : QObject(parent) {
    fileOpen = add("fileOpen", tr("打开(&O).. "), tr("打开现有文档\n打开布局"));
    fileOpen->setIcon(toolIcon("open"));
    fileSave = add("fileSave", tr("保存(&S)"));
    fileSaveAs = add("fileSaveAs", tr("另存为(&A).."));
    fileNew = add("fileNew", tr("新建(&N)"));
    fileNewFromTemplate = add("fileNewFromTemplate", tr("从模板新建…"),
                              tr("从内置的或自己的模板开始一个未命名的画面集\n从模板新建"));
    importScreens =
        add("importScreens", tr("导入屏幕…"), tr("把另一个屏幕集的屏幕导入到这个屏幕集\n导入屏幕"));
    appExit = add("appExit", tr("退出(&X)"));
    appAbout = add("appAbout", tr("关于Ovra2Screen(&A)..."));
    userManual = add("userManual", tr("用户手册"),
                     tr("打开用户手册, 在鼠标所指之处按 F1 则打开讲它的那一节\n用户手册"));
    editCut = add("editCut", tr("剪切(&T)"));
    editCopy = add("editCopy", tr("复制(&C)"));
    editPaste = add("editPaste", tr("粘贴(&P)"));
    pasteAsIs = add("pasteAsIs", tr("原样粘贴(&E)"));
    bitmapsToTop = add("bitmapsToTop", tr("位图至上页(&B)"));
    unlock = add("unlock", tr("清除鼠标的锁定"));
    lock = add("lock", tr("鼠标锁定所有选择"));
    retrieve = add("retrieve", tr("检索关闭屏幕"));
    scaleToScreenSize = add("scaleToScreenSize", tr("缩放到屏幕尺寸…"),
                            tr("把每个屏幕的全部控件缩放到另一个屏幕尺寸\n缩放到屏幕尺寸"));
    pageDialog = add("pageDialog", tr("屏幕号码.."));
    viewToolBar = add("viewToolBar", tr("工具栏(&T)"));
    viewToolBar->setCheckable(true);
    viewStatusBar = add("viewStatusBar", tr("状态栏(&S)"));
    viewStatusBar->setCheckable(true);
    togglePalette =
        add("togglePalette", tr("控制栏"), tr("显示或隐藏Ovra3控制栏\n切换Ovra3控制栏"));
    togglePalette->setCheckable(true);
    deleteSelection = add("deleteSelection", tr("删除"));
    editUndo = add("editUndo", tr("撤销"));
    editUndo->setIcon(standardIcon(QStyle::SP_ArrowBack));
    editRedo = add("editRedo", tr("重做"));
    editRedo->setIcon(standardIcon(QStyle::SP_ArrowForward));
    zoomIn = add("zoomIn", tr("放大"));
    zoomOut = add("zoomOut", tr("缩小"));
    zoomReset = add("zoomReset", tr("实际大小"));
    showGrid = add("showGrid", tr("显示网格"));
    showGrid->setCheckable(true);
    snapToGuides = add("snapToGuides", tr("对齐参考线"));
    snapToGuides->setCheckable(true);
    controlProperties = add("controlProperties", tr("属性…"));
    runTrial = add("runTrial", tr("试运行"), tr("让画面集在模拟机床上运行\n试运行"));
    runTrial->setIcon(standardIcon(QStyle::SP_MediaPlay));
    selectAll = add("selectAll", tr("全选"));
    bringToFront = add("bringToFront", tr("置于顶层"));
    sendToBack = add("sendToBack", tr("置于底层"));
    snapToGrid = add("snapToGrid", tr("对齐网格"));
    snapToGrid->setCheckable(true);
    unusedA = add("unusedA", QString());
    unusedA->setIcon(toolIcon("disabled-1"));
    unusedB = add("unusedB", QString());
    unusedB->setIcon(toolIcon("disabled-2"));
    addScreenCommands();
    addArrangementCommands();
    addShortcuts();
}

// The prompt holds the status tip, then after a newline the tool tip. With one part, both tips get
// that part. An empty prompt sets neither, since splitting it would still yield one empty part.
// The action is parented to this object, which owns it.
QAction* FrameCommands::add(const char* name, const QString& text, const QString& prompt) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    const QStringList parts = prompt.split(QLatin1Char('\n'));
    if (!prompt.isEmpty()) {
        action->setStatusTip(parts.value(0));
        action->setToolTip(parts.value(1, parts.value(0)));
    }
    return action;
}

void FrameCommands::addScreenCommands() {
    const auto addScreen = [this](qint32 screen, const char* name, const QString& text,
                                  const QString& prompt) {
        // The action goes into screenActions at the same index its screen has in
        // screensWithButtons, which is how screenAction maps a number back to its button.
        QAction* button = add(name, text, prompt);
        const auto at = std::ranges::find(screensWithButtons, screen);
        screenActions[std::size_t(at - screensWithButtons.begin())] = button;
        connect(button, &QAction::toggled, this,
                [this, screen](bool pressed) { screenButtonToggled(screen, pressed); });
        return button;
    };
    // Screen 7, for instance, gets the object name "screen7", the icon screen-7 and the caption
    // with 7 filled in.
    for (qint32 screen = 1; screen <= 15; ++screen) {
        const QString number = QString::number(screen);
        const QByteArray name = "screen" + number.toLatin1();
        addScreen(screen, name.constData(), tr("编辑#%1屏幕").arg(number),
                  tr("选择#%1窗口\n编辑#%1屏幕").arg(number))
            ->setIcon(toolIcon(QStringLiteral("screen-") + number));
    }
    addScreen(0, "persistentScreen", tr("编辑persistent控件"),
              tr("Persistant控件\n编辑persistent控件"))
        ->setIcon(toolIcon("persistent"));
    // Screen 50 has neither caption nor prompt, so its button shows only its icon.
    QAction* screen50 = addScreen(50, "screen50", QString(), QString());
    screen50->setIcon(toolIcon("screen-50"));
    // Without a caption of its own, assistive tools would have nothing to call it.
    screen50->setProperty(accessibleNameProperty, tr("编辑#%1屏幕").arg(50));
    screens = new QActionGroup(this);
    // Exclusive: checking one button in the group unchecks the one checked before.
    screens->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* button : screenActions) {
        button->setCheckable(true);
        screens->addAction(button);
    }
}

// Returns null for a screen with no button, which markCurrentScreen relies on.
QAction* FrameCommands::screenAction(qint32 screen) const {
    const auto at = std::ranges::find(screensWithButtons, screen);
    if (at == screensWithButtons.end())
        return nullptr;
    return screenActions[std::size_t(at - screensWithButtons.begin())];
}

// A screen button shows its screen whenever it becomes pressed, however that happens: a click
// triggers it, an assistive tool's "Toggle" only checks it.
void FrameCommands::screenButtonToggled(qint32 screen, bool pressed) {
    // Set while this object checks or unchecks a button itself, so that marking the shown screen
    // sends no screenChosen back out.
    if (marking)
        return;
    if (pressed) {
        emit screenChosen(screen);
        return;
    }
    // Toggling the pressed button would leave none pressed while its screen stays shown.
    const QList<QAction*> buttons = screens->actions();
    // If some other button is checked, nothing is done; only when none is left is this button
    // checked again, quietly.
    if (std::ranges::none_of(buttons, &QAction::isChecked)) {
        const QScopedValueRollback quiet(marking, true);
        screenAction(screen)->setChecked(true);
    }
}

void FrameCommands::markCurrentScreen(qint32 screen) {
    // The rollback clears marking when this method returns, on either path.
    const QScopedValueRollback quiet(marking, true);
    if (QAction* button = screenAction(screen)) {
        button->setChecked(true);
        return;
    }
    // A screen with no button leaves no button pressed rather than a stale one.
    if (QAction* checked = screens->checkedAction())
        checked->setChecked(false);
}

void FrameCommands::addArrangementCommands() {
    struct Row {
        // Each row names the member to fill, the object name, the icon under :/images/toolbar/ and
        // the two-part prompt.
        QAction* FrameCommands::*member;
        const char* name;
        const char* icon;
        const char* prompt;
    };
    const Row rows[] = {
        {&FrameCommands::alignTop, "alignTop", "align-top",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "对齐控件到最后选定控件的顶部位置\n向最后选择的控件顶部对齐")},
        {&FrameCommands::alignBottom, "alignBottom", "align-bottom",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "对齐控件到最后选定控件的Y底部位置\n向最后选择的控件Y底部对齐")},
        {&FrameCommands::alignLeft, "alignLeft", "align-left",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "对齐控件到最后选定的控件的X左部位置\n向最后选择的控件X左部对齐")},
        {&FrameCommands::alignRight, "alignRight", "align-right",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "对齐控件到最后选定控件的右部位置\n向最后选择的控件右部对齐")},
        {&FrameCommands::matchHeight, "matchHeight", "match-height",
         QT_TRANSLATE_NOOP("ovra::FrameCommands", "匹配垂直大小\n匹配到最后选定的高度")},
        {&FrameCommands::matchWidth, "matchWidth", "match-width",
         QT_TRANSLATE_NOOP("ovra::FrameCommands", "匹配水平大小\n匹配到最后选定的宽度")},
        {&FrameCommands::spreadHorizontally, "spreadHorizontally", "spread-horizontal",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "在水平方向展开所选择控件\n在水平方向展开所选择控件")},
        {&FrameCommands::spreadVertically, "spreadVertically", "spread-vertical",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "在垂直方向展开所选择控件\n在垂直方向展开所选择控件")},
        {&FrameCommands::setGroup, "setGroup", "group",
         QT_TRANSLATE_NOOP("ovra::FrameCommands", "设置选定的控件组\n设置\"制表符组\"")},
        {&FrameCommands::screenColours, "screenColours", "colours",
         QT_TRANSLATE_NOOP("ovra::FrameCommands", "设置屏幕颜色\n定义屏幕颜色")},
    };
    for (const Row& row : rows) {
        const QString prompt = tr(row.prompt);
        // The caption is the part after the newline: "设置屏幕颜色\n定义屏幕颜色" gives the caption "定义屏幕颜色",
        // and add uses both parts for the tips.
        QAction* action = add(row.name, prompt.section(QLatin1Char('\n'), 1), prompt);
        action->setIcon(toolIcon(row.icon));
        // The pointer to member stores the action in the field the row names, such as alignTop.
        this->*row.member = action;
    }
}

void FrameCommands::addShortcuts() {
    // Builds the list setShortcuts takes; the first key in each list is the primary one that menus
    // show.
    const auto keys = [](std::initializer_list<QKeySequence> list) {
        return QList<QKeySequence>(list);
    };
    // Ctrl+= as well, so zooming in works without Shift on keyboards where + shares a key with =.
    zoomIn->setShortcuts(keys({Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}));
    selectAll->setShortcuts(keys({Qt::CTRL | Qt::Key_A}));
    zoomOut->setShortcuts(keys({Qt::CTRL | Qt::Key_Minus}));
    zoomReset->setShortcuts(keys({Qt::CTRL | Qt::Key_0}));
    editCopy->setShortcuts(keys({Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert}));
    editCut->setShortcuts(keys({Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete}));
    editPaste->setShortcuts(keys({Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert}));
    fileNew->setShortcut(Qt::CTRL | Qt::Key_N);
    fileNewFromTemplate->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    fileOpen->setShortcut(Qt::CTRL | Qt::Key_O);
    fileSave->setShortcut(Qt::CTRL | Qt::Key_S);
    // Delete alone deletes the selection, while Shift+Delete, on editCut, cuts it.
    deleteSelection->setShortcut(Qt::Key_Delete);
    runTrial->setShortcut(Qt::Key_F5);
    // F1 answers over the floating palette and the trial run's window as well.
    userManual->setShortcut(Qt::Key_F1);
    userManual->setShortcutContext(Qt::ApplicationShortcut);
    editUndo->setShortcuts(keys({Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace}));
    editRedo->setShortcuts(keys({Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}));
}

} // namespace ovra
