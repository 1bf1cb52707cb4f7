// The control list dock: the tree of screens and controls follows the document, shares its
// selection with the surface both ways, filters by description, and its edits are undo steps.
#include "CodePageMenu.h"
#include "ControlKind.h"
#include "FrameFixture.h"
#include "KindRegistry.h"
#include "LabelSettingsDialog.h"
#include "OutlineDock.h"
#include "OutlineModel.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <functional>
#include <iterator>

using namespace ovra;
using ovra::test::actionNamed;
using ovra::test::FrameFixture;
using ovra::test::pressOk;
using ovra::test::triggerAction;

namespace {
// Screen 1 holds a DRO, a button named in Windows-1252 and an LED; screen 2 a label; the
// persistent screen a DRO without a function; screen 50 a locked label without text.
const QByteArray mixedSet = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "functionCode": 12, "rect": [100, 100, 200, 140]},
    {"kind": 4, "screenNumber": 1, "buttonName": "Start €", "rect": [300, 100, 400, 140]},
    {"kind": 7, "screenNumber": 2, "labelText": "Feed Rate", "rect": [100, 200, 220, 240]},
    {"kind": 1, "screenNumber": 0, "rect": [500, 500, 600, 540]},
    {"kind": 6, "screenNumber": 1, "rect": [100, 300, 130, 330]},
    {"kind": 7, "screenNumber": 50, "rect": [100, 100, 200, 140], "locked": true}]})";
// Positions of the controls in mixedSet's document order, passed to control() and rowOf() to name
// them.
constexpr std::size_t screen1Dro = 0;
constexpr std::size_t screen1Button = 1;
constexpr std::size_t screen2Label = 2;
constexpr std::size_t persistentDro = 3;
constexpr std::size_t screen1Led = 4;
constexpr std::size_t screen50Label = 5;
// Points inside the DRO's rectangle (100 to 200, 100 to 140) and the button's (300 to 400, 100 to
// 140), both on screen 1.
const QPoint droOnSurface{150, 120};
const QPoint buttonOnSurface{350, 120};

// The kind's palette caption, which the tree shows for a control without text of its own, such as
// the LED.
QString paletteCaption(qint32 kind) {
    return QString::fromUtf8(KindRegistry::forKind(kind)->paletteCaption);
}
} // namespace

class Outline : public FrameFixture {
protected:
    // Checks that the dock exists, then opens the mixed set, so every test starts from that
    // document.
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("mixed.set"), mixedSet)));
    }

    // Looked up when the fixture is constructed, from the frame the base fixture has already
    // built; SetUp asserts it was found.
    OutlineDock* dock = frame.findChild<OutlineDock*>();
    QTreeView& tree() { return dock->tree(); }
    // The model the tree shows, after the filter, as opposed to outline(), the unfiltered
    // OutlineModel; the helpers read this one so they see what the tree shows.
    QAbstractItemModel& rows() { return *tree().model(); }
    OutlineModel& outline() { return dock->outline(); }

    // The captions of the screens the tree shows, top to bottom.
    QStringList screenCaptions() {
        QStringList captions;
        for (int row = 0; row < rows().rowCount(); ++row)
            captions << rows().index(row, 0).data().toString();
        return captions;
    }
    // Linear search of the top-level rows by caption; gives an invalid index when no screen shows
    // it, e.g. once the filter hides the screen.
    QModelIndex screenRow(const QString& caption) {
        for (int row = 0; row < rows().rowCount(); ++row) {
            if (rows().index(row, 0).data().toString() == caption)
                return rows().index(row, 0);
        }
        return {};
    }
    // The descriptions under a screen, in the tree's order.
    QStringList descriptionsUnder(const QString& caption) {
        QStringList texts;
        const QModelIndex screen = screenRow(caption);
        for (int row = 0; row < rows().rowCount(screen); ++row)
            texts << rows().index(row, 0, screen).data().toString();
        return texts;
    }
    // The dock maps a control's id to its row in the tree's model, so the index can go straight to
    // the tree's selection model.
    QModelIndex rowOf(std::size_t index) { return dock->rowOf(idOf(control(index))); }
    QModelIndex lockCellOf(std::size_t index) {
        return rowOf(index).siblingAtColumn(OutlineModel::LockColumn);
    }
    // Maps each selected row back to its record through the id stored under ControlIdRole, in the
    // selection model's order.
    std::vector<const ControlRecord*> selectedRows() {
        std::vector<const ControlRecord*> records;
        for (const QModelIndex& row : tree().selectionModel()->selectedRows())
            records.push_back(controls().find(row.data(OutlineModel::ControlIdRole).toUInt()));
        return records;
    }
    void chooseRows(std::initializer_list<std::size_t> indexes) {
        QItemSelection chosen;
        for (const std::size_t index : indexes)
            chosen.select(rowOf(index), rowOf(index));
        // The current row is set first and without touching the selection, so it already names the
        // last listed control when the selection changes; the reference mark test depends on this.
        tree().selectionModel()->setCurrentIndex(rowOf(*std::prev(indexes.end())),
                                                 QItemSelectionModel::NoUpdate);
        // One ClearAndSelect replaces the whole selection in a single change rather than one
        // change per row.
        tree().selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows);
    }
    // The undo action's text names the next undo step, e.g. "撤销 " followed by the step's name.
    QString undoText() { return actionNamed(frame, "editUndo")->text(); }
};

TEST_F(Outline, DockSitsRightAndTheViewMenuTogglesIt) {
    EXPECT_EQ(dock->objectName(), QStringLiteral("outlineDock"));
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("控件列表"));
    EXPECT_EQ(frame.dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_TRUE(dock->isVisible());
    QAction* toggle = nullptr;
    // Searches the top-level menu captioned "视图(&V)" for an item captioned like the dock; the last
    // match wins.
    for (QAction* menu : frame.menuBar()->actions()) {
        if (menu->text() == QStringLiteral("视图(&V)") && menu->menu())
            for (QAction* item : menu->menu()->actions())
                toggle = item->text() == QStringLiteral("控件列表") ? item : toggle;
    }
    ASSERT_NE(toggle, nullptr) << "the view menu offers the dock";
    // Each trigger flips the dock's visibility, so the second brings it back.
    toggle->trigger();
    EXPECT_FALSE(dock->isVisible());
    toggle->trigger();
    EXPECT_TRUE(dock->isVisible());
}

TEST_F(Outline, ShowsEveryScreenWithItsControlsInStackingOrder) {
    // The persistent screen first, then #1 to #15, listed even when empty like #3, then #50; 17
    // captions in all.
    QStringList expected{QStringLiteral("persistent控件")};
    for (int screen = 1; screen <= 15; ++screen)
        expected << QStringLiteral("#%1").arg(screen);
    expected << QStringLiteral("#50");
    EXPECT_EQ(screenCaptions(), expected);

    // Within a screen the rows follow document order: the DRO shows its function code, the button
    // its Windows-1252 name decoded, the LED its kind's caption.
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#1")),
              (QStringList{QStringLiteral("DRO 12"), QStringLiteral("Start \u20ac"),
                           paletteCaption(ControlKind::Led)}));
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#2")), QStringList{QStringLiteral("Feed Rate")});
    // Without a function code the DRO shows only "DRO".
    EXPECT_EQ(descriptionsUnder(QStringLiteral("persistent控件")), QStringList{"DRO"});
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#50")),
              QStringList{QString::fromLatin1(control(screen50Label).labelText)});
    EXPECT_TRUE(descriptionsUnder(QStringLiteral("#3")).isEmpty());
}

TEST_F(Outline, AButtonOrLabelWithoutTextShowsItsKind) {
    // Clearing the text makes both rows fall back to their kind's caption, the locked label's as
    // well.
    change(control(screen1Button), [](ControlRecord& record) { record.buttonName.clear(); });
    change(control(screen50Label), [](ControlRecord& record) { record.labelText.clear(); });
    EXPECT_EQ(rowOf(screen1Button).data().toString(), paletteCaption(ControlKind::Button));
    EXPECT_EQ(rowOf(screen50Label).data().toString(), paletteCaption(ControlKind::Label));
}

// The filter only looks again at rows announced as changed.
TEST_F(Outline, AChangeOfCodePageRereadsTheNames) {
    // Filters on a character no name holds yet; every screen is hidden, since none keeps a
    // matching row.
    dock->filter().setText(QStringLiteral("\u0402"));
    ASSERT_TRUE(screenCaptions().isEmpty()) << "no name holds the character in windows-1252";
    // Switching the code page decodes the stored bytes anew, so the button's name now holds the
    // filtered character and #1 returns with only that row.
    frame.codePageMenu().actionFor("windows-1251")->trigger();
    ASSERT_EQ(frame.screenSet().codePage.name(), "windows-1251");
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#1")), QStringList{QStringLiteral("Start \u0402")})
        << "byte 0x80 is the character in windows-1251";
}

TEST_F(Outline, RowsCarryTheKindsIconAndTheLockState) {
    const QIcon dro = rowOf(screen1Dro).data(Qt::DecorationRole).value<QIcon>();
    const QIcon button = rowOf(screen1Button).data(Qt::DecorationRole).value<QIcon>();
    const QIcon otherDro = rowOf(persistentDro).data(Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(dro.isNull());
    ASSERT_FALSE(button.isNull());
    // Icons are compared through their rendered 16 by 16 images.
    const QImage droImage = dro.pixmap(16, 16).toImage();
    EXPECT_NE(droImage, button.pixmap(16, 16).toImage()) << "each kind has its own picture";
    EXPECT_EQ(droImage, otherDro.pixmap(16, 16).toImage()) << "a kind keeps its picture";

    // The lock column carries a check box on each control row: checked for the locked label,
    // unchecked and user checkable for the DRO.
    EXPECT_EQ(lockCellOf(screen50Label).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(lockCellOf(screen1Dro).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(lockCellOf(screen1Dro).flags() & Qt::ItemIsUserCheckable);
}

TEST_F(Outline, ChoosingRowsSelectsTheirControlsOnTheirScreen) {
    ASSERT_EQ(editor().currentScreen(), 1);
    // Choosing a row on another screen switches the surface to that screen as well as selecting.
    chooseRows({screen2Label});
    EXPECT_EQ(editor().currentScreen(), 2) << "the view switched to the label's screen";
    EXPECT_EQ(selected(), (std::vector<const ControlRecord*>{&control(screen2Label)}));
    EXPECT_TRUE(enabled("editCopy")) << "the commands follow the new selection";

    // The LED is listed first and the DRO last, so the DRO becomes current and carries the mark.
    chooseRows({screen1Led, screen1Dro});
    EXPECT_EQ(editor().currentScreen(), 1);
    EXPECT_EQ(selected(),
              (std::vector<const ControlRecord*>{&control(screen1Led), &control(screen1Dro)}));
    EXPECT_EQ(editor().selection().marked(), idOf(control(screen1Dro)))
        << "the row chosen last carries the reference mark";

    // The surface switches to screen 50, but its locked label stays unselected and the tree drops
    // the row from its selection, leaving copy disabled.
    chooseRows({screen50Label});
    EXPECT_EQ(editor().currentScreen(), 50);
    EXPECT_TRUE(selected().empty()) << "a locked control cannot be selected";
    EXPECT_TRUE(selectedRows().empty()) << "so its row lets go";
    EXPECT_FALSE(enabled("editCopy"));
}

// Showing the new selection in the tree chooses its rows again; that echo must neither
// announce a second change nor move the reference mark off the row chosen last.
TEST_F(Outline, ChoosingRowsAnnouncesOneChangeAndKeepsTheMark) {
    // Counts every selection announcement from the editing state during the steps below.
    int announced = 0;
    QObject::connect(&editor().editingState(), &EditingState::selectionChanged,
                     [&announced] { ++announced; });
    // Three rows in one step: one announcement, the mark on the button listed last, and all three
    // rows still selected after the echo.
    chooseRows({screen1Dro, screen1Led, screen1Button});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(editor().selection().marked(), idOf(control(screen1Button)));
    EXPECT_EQ(selectedRows().size(), 3u);

    // The empty spot clears the selection before the counter restarts, so only the DRO click is
    // counted.
    click({900, 700});
    announced = 0;
    click(droOnSurface);
    EXPECT_EQ(announced, 1) << "a click on the surface is shown in the tree without an echo";
    EXPECT_EQ(selectedRows(), (std::vector<const ControlRecord*>{&control(screen1Dro)}));
}

TEST_F(Outline, SelectingOnTheSurfaceSelectsTheRows) {
    click(droOnSurface);
    EXPECT_EQ(selectedRows(), (std::vector<const ControlRecord*>{&control(screen1Dro)}));
    // Shift adds the button to the selection and makes its row current.
    click(buttonOnSurface, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(),
              (std::vector<const ControlRecord*>{&control(screen1Dro), &control(screen1Button)}));
    EXPECT_EQ(tree().currentIndex(), rowOf(screen1Button));
    // A click on an empty spot clears the rows too.
    click({900, 700});
    EXPECT_TRUE(selectedRows().empty());

    click(droOnSurface);
    // Switching to screen 2 drops the DRO's selection and its row.
    triggerAction(frame, "screen2");
    EXPECT_TRUE(selectedRows().empty()) << "a change of screen clears both selections";
}

TEST_F(Outline, FilterKeepsMatchingControlsAndTheirScreens) {
    // The filter matches descriptions regardless of case: "dro" finds "DRO 12" on #1 and the plain
    // "DRO" on the persistent screen; a screen appears only with a matching control.
    struct Case {
        const char* text;
        QStringList screens;
        int rowsShown;
    };
    const Case cases[] = {
        {"start", {QStringLiteral("#1")}, 1},
        {"dro", {QStringLiteral("persistent控件"), QStringLiteral("#1")}, 2},
        {"FEED", {QStringLiteral("#2")}, 1},
        {"nothing like it", {}, 0},
    };
    for (const Case& c : cases) {
        dock->filter().setText(QString::fromUtf8(c.text));
        EXPECT_EQ(screenCaptions(), c.screens) << c.text;
        int shown = 0;
        // Counts the control rows under every screen still shown.
        for (int row = 0; row < rows().rowCount(); ++row)
            shown += rows().rowCount(rows().index(row, 0));
        EXPECT_EQ(shown, c.rowsShown) << c.text;
    }
    // With the filter cleared all 17 screens return.
    dock->filter().clear();
    EXPECT_EQ(screenCaptions().size(), 17);
}

// A screen offers to open when it holds a control the filter keeps, and only then, as controls
// change screen and the filter comes and goes.
TEST_F(Outline, OnlyScreensWithRowsOfferToOpen) {
    // Captions of the top-level rows that report children, in tree order.
    const auto opening = [this] {
        QStringList captions;
        for (int row = 0; row < rows().rowCount(); ++row) {
            const QModelIndex screen = rows().index(row, 0);
            if (rows().hasChildren(screen))
                captions << screen.data().toString();
        }
        return captions;
    };
    // The persistent screen's caption as OutlineModel gives it, not written out.
    const QString persistent = OutlineModel::screenCaption(0);
    EXPECT_EQ(opening(), (QStringList{persistent, "#1", "#2", "#50"}));
    // Moving the label from screen 2 to 3: #2 stops offering to open and #3 starts.
    change(control(screen2Label), [](ControlRecord& r) { r.screenNumber = 3; });
    EXPECT_EQ(opening(), (QStringList{persistent, "#1", "#3", "#50"})) << "the label moved";
    // With "start" only the button's screen keeps a row.
    dock->filter().setText(QStringLiteral("start"));
    EXPECT_EQ(opening(), QStringList{"#1"});
    dock->filter().clear();
    EXPECT_EQ(opening(), (QStringList{persistent, "#1", "#3", "#50"}));
    // The first row under #1 is a control, and a control row reports no children.
    EXPECT_FALSE(rows().hasChildren(rows().index(0, 0, screenRow("#1"))))
        << "a control's row has none";
}

TEST_F(Outline, FilteringOutARowKeepsItsControlSelected) {
    // The DRO is selected, then the filter hides its row; the selection on the surface must
    // survive the row leaving.
    click(droOnSurface);
    dock->filter().setText(QStringLiteral("start"));
    EXPECT_EQ(selected(), (std::vector<const ControlRecord*>{&control(screen1Dro)}));
    // When the filter clears, its row shows selected again.
    dock->filter().clear();
    EXPECT_EQ(selectedRows(), (std::vector<const ControlRecord*>{&control(screen1Dro)}));
}

TEST_F(Outline, DoubleClickOpensTheSettingsAsOneUndoStep) {
    const QByteArray before = documentBytes();
    // The queued handler types "Speed" into the label's dialog and presses OK.
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        dynamic_cast<LabelSettingsDialog&>(dialog).textEdit()->setText(QStringLiteral("Speed"));
        return pressOk(dialog);
    });
    // Scrolled first so the row is on show and its rectangle is where the clicks land in the
    // viewport.
    tree().scrollTo(rowOf(screen2Label));
    const QPoint at = tree().visualRect(rowOf(screen2Label)).center();
    // A user's double click: a click, then the second press arriving as a double click.
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, at);
    // One dialog run, the new text in the record and the row; one undo then restores the exact
    // document bytes and the old text.
    EXPECT_EQ(dialogs.dialogsRun, 1);
    EXPECT_EQ(control(screen2Label).labelText, QByteArray("Speed"));
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#2")), QStringList{QStringLiteral("Speed")});
    triggerAction(frame, "editUndo");
    EXPECT_TRUE(documentBytes() == before);
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#2")), QStringList{QStringLiteral("Feed Rate")});
}

TEST_F(Outline, DeleteKeyDeletesTheChosenControlsAsOneUndoStep) {
    const QByteArray before = documentBytes();
    // The DRO and the LED are chosen; Delete on the tree removes both, leaving 4 of the 6 controls
    // and the button alone on #1.
    chooseRows({screen1Dro, screen1Led});
    QTest::keyClick(&tree(), Qt::Key_Delete);
    EXPECT_EQ(controls().size(), 4u);
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#1")), QStringList{QStringLiteral("Start \u20ac")});
    // Kept to compare with the document after the redo.
    const QByteArray after = documentBytes();

    triggerAction(frame, "editUndo");
    EXPECT_TRUE(documentBytes() == before) << "one undo brings both back";
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#1")),
              (QStringList{QStringLiteral("DRO 12"), QStringLiteral("Start \u20ac"),
                           paletteCaption(ControlKind::Led)}))
        << "each in its place again";
    triggerAction(frame, "editRedo");
    EXPECT_TRUE(documentBytes() == after);
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#1")), QStringList{QStringLiteral("Start \u20ac")});
}

TEST_F(Outline, LockColumnTogglesAsUndoSteps) {
    // to is the check state written to the lock cell; step is the undo step's name expected in the
    // undo action's text.
    struct Case {
        std::size_t index;
        Qt::CheckState to;
        const char* step;
    };
    // Locks the unlocked DRO, then unlocks the locked label.
    const Case cases[] = {{screen1Dro, Qt::Checked, "锁定"},
                          {screen50Label, Qt::Unchecked, "解锁"}};
    for (const Case& c : cases) {
        const bool lockedBefore = control(c.index).locked;
        const QByteArray before = documentBytes();
        // Written through the tree's model, the model a click on the view's check box writes to,
        // so the write passes the filter on its way to the outline.
        ASSERT_TRUE(rows().setData(lockCellOf(c.index), c.to, Qt::CheckStateRole)) << c.step;
        EXPECT_EQ(control(c.index).locked, c.to == Qt::Checked) << c.step;
        EXPECT_EQ(lockCellOf(c.index).data(Qt::CheckStateRole).toInt(), c.to) << c.step;
        EXPECT_EQ(undoText(), QStringLiteral("撤销 ") + QString::fromUtf8(c.step));
        const QByteArray after = documentBytes();
        triggerAction(frame, "editUndo");
        EXPECT_TRUE(documentBytes() == before) << c.step;
        EXPECT_EQ(control(c.index).locked, lockedBefore) << c.step;
        // After the undo the cell must no longer show the state written.
        EXPECT_NE(lockCellOf(c.index).data(Qt::CheckStateRole).toInt(), c.to) << c.step;
        triggerAction(frame, "editRedo");
        EXPECT_TRUE(documentBytes() == after) << c.step;
    }
    // The loop's redo left the DRO locked, so checking it changes nothing and setData refuses.
    EXPECT_FALSE(rows().setData(lockCellOf(screen1Dro), Qt::Checked, Qt::CheckStateRole))
        << "no step when the state stays";
}

TEST_F(Outline, FollowsAPasteAndItsUndoWithoutRebuilding) {
    // Spies on the unfiltered outline: the paste must arrive as one insertion, and neither it nor
    // its undo or redo may reset the model.
    QSignalSpy resets(&outline(), &QAbstractItemModel::modelReset);
    QSignalSpy insertions(&outline(), &QAbstractItemModel::rowsInserted);
    // The DRO and the button are copied; the copies land after the LED, in document order.
    click(droOnSurface);
    click(buttonOnSurface, Qt::ShiftModifier);
    triggerAction(frame, "editCopy");
    triggerAction(frame, "editPaste");
    const QStringList pasted{QStringLiteral("DRO 12"), QStringLiteral("Start \u20ac"),
                             paletteCaption(ControlKind::Led), QStringLiteral("DRO 12"),
                             QStringLiteral("Start \u20ac")};
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#1")), pasted);
    EXPECT_EQ(insertions.count(), 1) << "the pasted controls arrive as one run of rows";
    // Every pasted control left selected has its row selected.
    EXPECT_EQ(selectedRows().size(), selected().size());

    triggerAction(frame, "editUndo");
    // Undo removes both copies, leaving the first three rows.
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#1")), pasted.mid(0, 3));
    triggerAction(frame, "editRedo");
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#1")), pasted);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(Outline, FollowsAChangeOfScreenAndOfStackingOrder) {
    QSignalSpy resets(&outline(), &QAbstractItemModel::modelReset);
    // The DRO moves to screen 2 and stands before Feed Rate there, since it comes earlier in the
    // document.
    change(control(screen1Dro), [](ControlRecord& record) { record.screenNumber = 2; });
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#1")),
              (QStringList{QStringLiteral("Start \u20ac"), paletteCaption(ControlKind::Led)}));
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#2")),
              (QStringList{QStringLiteral("DRO 12"), QStringLiteral("Feed Rate")}));

    // The LED's row is chosen so its selection can be followed through the reorder.
    chooseRows({screen1Led});
    std::vector<ControlId> order;
    // Counting down from the size collects the ids last to first, reversing the whole document;
    // order[1] is then the LED, the second to last control.
    for (std::size_t i = controls().size(); i-- > 0;)
        order.push_back(controls().idAt(i));
    // Applies the reversed order as one step; within each screen the rows reverse, #1 now LED then
    // button, #2 Feed Rate then DRO.
    controls().reorderControls(QStringLiteral("order"), order);
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#1")),
              (QStringList{paletteCaption(ControlKind::Led), QStringLiteral("Start \u20ac")}));
    EXPECT_EQ(descriptionsUnder(QStringLiteral("#2")),
              (QStringList{QStringLiteral("Feed Rate"), QStringLiteral("DRO 12")}));
    EXPECT_EQ(selectedRows(), (std::vector<const ControlRecord*>{controls().find(order[1])}))
        << "the chosen row moved with its control";
    EXPECT_EQ(resets.count(), 0);
}

// A row shows no geometry: a drag of many controls must not repaint their rows.
TEST_F(Outline, RowsAnnounceChangesOfWhatTheyShowButNotMoves) {
    // The cases run in order on the same label, so each starts where the last ended; "lock" keeps
    // the text "Feed" set before it.
    struct Case {
        const char* edit;
        std::function<void(ControlRecord&)> apply;
        int announcements;
        QString shown;
    };
    // A move changes only the rectangle and must announce nothing; a text change, alone or with a
    // move, and a lock change announce once.
    const std::vector<Case> cases{
        {"move", [](ControlRecord& r) { r.rect = r.rect.translated(5, 3); }, 0, "Feed Rate"},
        {"text", [](ControlRecord& r) { r.labelText = "Spindle"; }, 1, "Spindle"},
        {"move and text",
         [](ControlRecord& r) {
             r.rect = r.rect.translated(-5, -3);
             r.labelText = "Feed";
         },
         1, "Feed"},
        {"lock", [](ControlRecord& r) { r.locked = true; }, 1, "Feed"},
    };
    for (const Case& c : cases) {
        // A new spy per case counts only that case's announcements.
        QSignalSpy announced(&outline(), &QAbstractItemModel::dataChanged);
        change(control(screen2Label), c.apply);
        EXPECT_EQ(announced.count(), c.announcements) << c.edit;
        EXPECT_EQ(descriptionsUnder(QStringLiteral("#2")), QStringList{c.shown}) << c.edit;
    }
}

TEST_F(Outline, TheScreensOnTheSurfaceOpenAndOthersOpenWhenShown) {
    // Whether the tree has opened the row of the given screen, found by its caption.
    const auto expanded = [this](qint32 screen) {
        return tree().isExpanded(screenRow(OutlineModel::screenCaption(screen)));
    };
    // At the start the persistent screen and screen 1 are open.
    EXPECT_TRUE(expanded(0));
    EXPECT_TRUE(expanded(1));
    EXPECT_FALSE(expanded(2)) << "a screen not shown stays closed after opening";
    EXPECT_FALSE(expanded(50));
    // Showing screen 2 opens its row and leaves screen 1 open.
    triggerAction(frame, "screen2");
    EXPECT_TRUE(expanded(2));
    EXPECT_TRUE(expanded(1)) << "a screen opened stays open";
    chooseRows({screen50Label});
    EXPECT_TRUE(expanded(50)) << "a row chosen elsewhere opens its screen";
}

// A step that removes or brings back rows scattered over a screen replaces the screen's rows
// whole; they still stand exactly as the document orders them, in the model and in the tree.
class ScatteredOutline : public FrameFixture {
protected:
    // Looked up when the fixture is constructed; this fixture opens no document of its own, the
    // test does.
    OutlineDock* dock = frame.findChild<OutlineDock*>();

    // Reads the unfiltered OutlineModel directly, giving the control ids under a screen in row
    // order.
    std::vector<ControlId> rowsUnder(qint32 screen) {
        OutlineModel& outline = dock->outline();
        const QModelIndex parent = outline.screenIndex(screen);
        std::vector<ControlId> ids;
        for (int row = 0; row < outline.rowCount(parent); ++row)
            ids.push_back(outline.controlAt(outline.index(row, 0, parent)));
        return ids;
    }
    // The ids of a screen's controls in document order, the order the rows must keep.
    std::vector<ControlId> documentOrder(qint32 screen) {
        std::vector<ControlId> ids;
        for (std::size_t i = 0; i < controls().size(); ++i) {
            if (controls().at(i).screenNumber == screen)
                ids.push_back(controls().idAt(i));
        }
        return ids;
    }
    // Checks both the model's rows and the count the tree shows under that screen's row; looking
    // up front() needs each screen to keep at least one control, which holds for screens 1 and 2
    // here.
    void expectRowsFollowTheDocument(const char* when) {
        for (const qint32 screen : {1, 2}) {
            const std::vector<ControlId> wanted = documentOrder(screen);
            EXPECT_EQ(rowsUnder(screen), wanted) << when << ", screen " << screen;
            const QModelIndex shown = dock->rowOf(wanted.front());
            EXPECT_EQ(dock->tree().model()->rowCount(shown.parent()), int(wanted.size())) << when;
        }
    }
};

TEST_F(ScatteredOutline, EveryOtherRowRemovedAndBroughtBackStandsAsTheDocumentOrdersIt) {
    // Builds 120 labels: every third, i = 0, 3, 6 and so on, goes to screen 2, giving 40 there and
    // 80 on screen 1; each rectangle starts at x = i.
    QByteArray json = R"({"controls": [)";
    for (int i = 0; i < 120; ++i) {
        // Every entry but the first is preceded by a comma.
        json += QStringLiteral(R"(%1{"kind": 7, "screenNumber": %2, "rect": [%3, 0, %4, 10]})")
                    .arg(i == 0 ? "" : ",")
                    .arg(i % 3 == 0 ? 2 : 1)
                    .arg(i)
                    .arg(i + 5)
                    .toUtf8();
    }
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("scattered"), json + "]}")));
    const std::vector<ControlId> screen1 = documentOrder(1);
    // Every second control of screen 1 in document order, positions 1, 3 up to 79, so kept rows
    // stand between the removed ones.
    std::vector<ControlId> doomed;
    for (std::size_t i = 1; i < screen1.size(); i += 2)
        doomed.push_back(screen1[i]);
    ASSERT_EQ(doomed.size(), 40u);
    // One removal step for all 40 controls.
    ASSERT_TRUE(controls().removeControls(QStringLiteral("delete"), doomed));
    expectRowsFollowTheDocument("removed");
    // Undo and redo go straight to the document's stack rather than through the frame's actions.
    controls().undoStack().undo();
    expectRowsFollowTheDocument("undone");
    // After the undo screen 1 matches, id for id, the order taken before the removal.
    EXPECT_EQ(rowsUnder(1), screen1);
    controls().undoStack().redo();
    expectRowsFollowTheDocument("redone");
}
