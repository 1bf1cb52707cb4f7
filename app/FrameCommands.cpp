#include "FrameCommands.h"

#include "CommandIds.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>

namespace ovra {

namespace {
// Persistent, 1 to 15 and 50: the screens with a tool-bar button.
constexpr qint32 screensWithButtons[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 50};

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

QIcon toolIcon(const char* name) {
    return toolIcon(QLatin1String(name));
}
} // namespace

FrameCommands::FrameCommands(QObject* parent) : QObject(parent) {
    using namespace Command;
    add(fileOpen, tr("打开(&O).. "), tr("打开现有文档\n打开布局"))->setIcon(toolIcon("open"));
    add(fileSave, tr("保存(&S)"));
    add(fileSaveAs, tr("另存为(&A).."));
    add(fileNew, tr("新建(&N)"));
    add(appExit, tr("退出(&X)"));
    add(appAbout, tr("关于Ovra2Screen(&A)..."));
    add(editCut, tr("剪切(&T)"));
    add(editCopy, tr("复制(&C)"));
    add(editPaste, tr("粘贴(&P)"));
    add(pasteAsIs, tr("原样粘贴(&E)"));
    add(bitmapsToTop, tr("位图至上页(&B)"));
    add(unlock, tr("清除鼠标的锁定"));
    add(lock, tr("鼠标锁定所有选择"));
    add(retrieve, tr("检索关闭屏幕"));
    add(pageDialog, tr("屏幕号码.."));
    add(viewToolBar, tr("工具栏(&T)"))->setCheckable(true);
    add(viewStatusBar, tr("状态栏(&S)"))->setCheckable(true);
    add(togglePalette, tr("控制栏"), tr("显示或隐藏Ovra3控制栏\n切换Ovra3控制栏"))
        ->setCheckable(true);
    add(deleteSelection, tr("删除"));
    add(editUndo, tr("撤销"))->setIcon(standardIcon(QStyle::SP_ArrowBack));
    add(editRedo, tr("重做"))->setIcon(standardIcon(QStyle::SP_ArrowForward));
    add(nextPane, tr("下一窗格"));
    add(zoomIn, tr("放大"));
    add(zoomOut, tr("缩小"));
    add(zoomReset, tr("实际大小"));
    add(showGrid, tr("显示网格"))->setCheckable(true);
    add(snapToGuides, tr("对齐参考线"))->setCheckable(true);
    add(controlProperties, tr("属性…"));
    add(selectAll, tr("全选"));
    add(bringToFront, tr("置于顶层"));
    add(sendToBack, tr("置于底层"));
    add(snapToGrid, tr("对齐网格"))->setCheckable(true);
    add(previousPane, tr("前一窗格"));
    add(unusedA, QString())->setIcon(toolIcon("disabled-1"));
    add(unusedB, QString())->setIcon(toolIcon("disabled-2"));
    addScreenCommands();
    addArrangementCommands();
    addShortcuts();
}

QAction* FrameCommands::add(int commandId, const QString& text, const QString& prompt) {
    auto* action = new QAction(text, this);
    action->setData(commandId);
    for (const Command::NamedCommand& named : Command::namedCommands) {
        if (named.id == commandId)
            action->setObjectName(QLatin1String(named.name));
    }
    const QStringList parts = prompt.split(QLatin1Char('\n'));
    if (!prompt.isEmpty()) {
        action->setStatusTip(parts.value(0));
        action->setToolTip(parts.value(1, parts.value(0)));
    }
    if (screenOf(commandId))
        connect(action, &QAction::toggled, this,
                [this, commandId](bool pressed) { screenButtonToggled(commandId, pressed); });
    else
        connect(action, &QAction::triggered, this,
                [this, commandId] { emit triggered(commandId); });
    actions.insert(commandId, action);
    return action;
}

void FrameCommands::addScreenCommands() {
    for (int screen = 1; screen <= 15; ++screen) {
        const QString number = QString::number(screen);
        add(Command::screenCommands[screen - 1], tr("编辑#%1屏幕").arg(number),
            tr("选择#%1窗口\n编辑#%1屏幕").arg(number))
            ->setIcon(toolIcon(QStringLiteral("screen-") + number));
    }
    add(Command::persistent, tr("编辑persistent控件"), tr("Persistant控件\n编辑persistent控件"))
        ->setIcon(toolIcon("persistent"));
    QAction* screen50 = add(Command::screen50, QString());
    screen50->setIcon(toolIcon("screen-50"));
    // Without a caption of its own, assistive tools would have nothing to call it.
    screen50->setProperty(accessibleNameProperty, tr("编辑#%1屏幕").arg(50));
    screens = new QActionGroup(this);
    screens->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (qint32 screen : screensWithButtons) {
        QAction* button = action(screenCommand(screen));
        button->setCheckable(true);
        screens->addAction(button);
    }
}

int FrameCommands::screenCommand(qint32 screen) {
    if (screen >= 1 && screen <= 15)
        return Command::screenCommands[screen - 1];
    if (screen == 0)
        return Command::persistent;
    return screen == 50 ? Command::screen50 : 0;
}

std::optional<qint32> FrameCommands::screenOf(int commandId) {
    for (qint32 screen : screensWithButtons) {
        if (screenCommand(screen) == commandId)
            return screen;
    }
    return std::nullopt;
}

// A screen button shows its screen whenever it becomes pressed, however that happens: a click
// triggers it, an assistive tool's "Toggle" only checks it.
void FrameCommands::screenButtonToggled(int commandId, bool pressed) {
    if (marking)
        return;
    if (pressed) {
        emit triggered(commandId);
        return;
    }
    // Toggling the pressed button would leave none pressed while its screen stays shown.
    const QList<QAction*> buttons = screens->actions();
    if (std::ranges::none_of(buttons, &QAction::isChecked)) {
        const QScopedValueRollback quiet(marking, true);
        action(commandId)->setChecked(true);
    }
}

void FrameCommands::markCurrentScreen(qint32 screen) {
    const QScopedValueRollback quiet(marking, true);
    if (const int commandId = screenCommand(screen)) {
        action(commandId)->setChecked(true);
        return;
    }
    if (QAction* checked = screens->checkedAction())
        checked->setChecked(false);
}

QAction* FrameCommands::checkedScreenAction() const {
    return screens->checkedAction();
}

void FrameCommands::addArrangementCommands() {
    using namespace Command;
    struct Row {
        int id;
        const char* icon;
        const char* prompt;
    };
    const Row rows[] = {
        {alignTop, "align-top",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "对齐控件到最后选定控件的顶部位置\n向最后选择的控件顶部对齐")},
        {alignBottom, "align-bottom",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "对齐控件到最后选定控件的Y底部位置\n向最后选择的控件Y底部对齐")},
        {alignLeft, "align-left",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "对齐控件到最后选定的控件的X左部位置\n向最后选择的控件X左部对齐")},
        {alignRight, "align-right",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "对齐控件到最后选定控件的右部位置\n向最后选择的控件右部对齐")},
        {matchHeight, "match-height",
         QT_TRANSLATE_NOOP("ovra::FrameCommands", "匹配垂直大小\n匹配到最后选定的高度")},
        {matchWidth, "match-width",
         QT_TRANSLATE_NOOP("ovra::FrameCommands", "匹配水平大小\n匹配到最后选定的宽度")},
        {spreadHorizontally, "spread-horizontal",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "在水平方向展开所选择控件\n在水平方向展开所选择控件")},
        {spreadVertically, "spread-vertical",
         QT_TRANSLATE_NOOP("ovra::FrameCommands",
                           "在垂直方向展开所选择控件\n在垂直方向展开所选择控件")},
        {setGroup, "group",
         QT_TRANSLATE_NOOP("ovra::FrameCommands", "设置选定的控件组\n设置\"制表符组\"")},
        {screenColours, "colours",
         QT_TRANSLATE_NOOP("ovra::FrameCommands", "设置屏幕颜色\n定义屏幕颜色")},
    };
    for (const Row& row : rows) {
        const QString prompt = tr(row.prompt);
        add(row.id, prompt.section(QLatin1Char('\n'), 1), prompt)->setIcon(toolIcon(row.icon));
    }
}

void FrameCommands::addShortcuts() {
    using namespace Command;
    const auto keys = [](std::initializer_list<QKeySequence> list) {
        return QList<QKeySequence>(list);
    };
    action(zoomIn)->setShortcuts(keys({Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}));
    action(selectAll)->setShortcuts(keys({Qt::CTRL | Qt::Key_A}));
    action(zoomOut)->setShortcuts(keys({Qt::CTRL | Qt::Key_Minus}));
    action(zoomReset)->setShortcuts(keys({Qt::CTRL | Qt::Key_0}));
    action(editCopy)->setShortcuts(keys({Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert}));
    action(editCut)->setShortcuts(keys({Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete}));
    action(editPaste)->setShortcuts(keys({Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert}));
    action(fileNew)->setShortcut(Qt::CTRL | Qt::Key_N);
    action(fileOpen)->setShortcut(Qt::CTRL | Qt::Key_O);
    action(fileSave)->setShortcut(Qt::CTRL | Qt::Key_S);
    action(deleteSelection)->setShortcut(Qt::Key_Delete);
    action(editUndo)->setShortcuts(keys({Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace}));
    action(editRedo)->setShortcuts(keys({Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}));
    action(nextPane)->setShortcut(Qt::Key_F6);
    action(previousPane)->setShortcut(Qt::SHIFT | Qt::Key_F6);
}

QAction* FrameCommands::action(int commandId) const {
    return actions.value(commandId);
}

QAction* FrameCommands::action(std::string_view name) const {
    return action(Command::idOf(name));
}

} // namespace ovra
