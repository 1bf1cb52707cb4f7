// Random sequences of edits through the real window: undoing every step gives back the bytes
// the set was opened with, and redoing them all gives the bytes the edits made.
#include "ButtonSettingsDialog.h"
#include "ColourSettingsDialog.h"
#include "DesignScene.h"
#include "FrameFixture.h"
#include "GroupNumberDialog.h"
#include "IntegerEdit.h"
#include "LabelSettingsDialog.h"
#include "ScreenSetWriter.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>

#include <random>

using namespace ovra;
using ovra::test::actionNamed;
using ovra::test::FrameFixture;
using ovra::test::pressOk;
using ovra::test::triggerAction;

namespace {

// A few hundred controls of every kind with a preview, on screens 0 to 3.
QByteArray manyControls(std::mt19937& random) {
    // The control kinds the generated set uses; random() % 10 picks one of these ten for each
    // control.
    const int kinds[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QByteArray json = R"({"controls": [)";
    // 300 controls on screens 0 to 3, about one in ten locked, each with a distinct "L" label:
    // left below 1000 and top below 740, width 20 to 219 and height 10 to 89, so left 0 and top 0
    // give a rect from 0,0 up to at most 219,89.
    for (int i = 0; i < 300; ++i) {
        const int left = int(random() % 1000);
        const int top = int(random() % 740);
        json +=
            QStringLiteral(
                R"(%1{"kind": %2, "screenNumber": %3, "labelText": "L%4", "locked": %5, "rect": [%6, %7, %8, %9]})")
                .arg(i == 0 ? "" : ",")
                .arg(kinds[random() % 10])
                .arg(random() % 4)
                .arg(i)
                .arg(random() % 10 == 0 ? "true" : "false")
                .arg(left)
                .arg(top)
                .arg(left + 20 + int(random() % 200))
                .arg(top + 10 + int(random() % 80))
                .toUtf8();
    }
    // Closes the controls array and the outer object that the loop's first comma-less entry
    // opened.
    return json + "]}";
}

} // namespace

class UndoProperty : public FrameFixture {
protected:
    // Each test seeds this generator before use, so a run of edits repeats exactly for the same
    // seed.
    std::mt19937 random;

    // Writes the current controls and colours as a saved set would be, so byte comparisons cover
    // colour changes as well as controls.
    QByteArray bytes() {
        return ScreenSetWriter::write(controls().controls(), controls().colours());
    }
    // A control has a preview exactly when its screen is shown, and that preview is visible.
    void expectPreviewsFollow() {
        // The ASSERT stops at the first control whose preview presence disagrees with the editor,
        // naming its kind and screen.
        for (const ControlRecord& record : controls().controls()) {
            const PreviewHandle* preview = previewOf(record);
            ASSERT_EQ(preview != nullptr, editor().isVisibleOnCurrentScreen(record))
                << "kind " << record.kind << " on screen " << record.screenNumber;
            if (preview) {
                EXPECT_TRUE(preview->isVisible());
            }
        }
    }
    // Returns 0 to n - 1; n must be above zero, since the value is the remainder after dividing by
    // n.
    int below(int n) { return int(random() % unsigned(n)); }
    // Only controls the editor will edit on the shown screen; the pointers stay valid until the
    // control list next changes.
    std::vector<const ControlRecord*> onScreen() {
        std::vector<const ControlRecord*> found;
        for (const ControlRecord& record : controls().controls()) {
            if (editor().isEditableOnCurrentScreen(record))
                found.push_back(&record);
        }
        return found;
    }
    void selectSome() {
        editor().clearSelection();
        const std::vector<const ControlRecord*> candidates = onScreen();
        // below(5) gives 0 to 4 and the loop runs down to 0, so it picks one to five candidates; a
        // repeated pick selects fewer distinct controls, and an empty screen selects none.
        for (int n = below(5); n >= 0 && !candidates.empty(); --n)
            editor().addToSelection(idOf(*candidates[std::size_t(below(int(candidates.size())))]));
    }
    // A drag on a selected control's body, or a resize by its bottom-right handle.
    void drag(bool resize) {
        if (editor().selection().empty())
            return;
        // For a rect of 100,100 to 200,140 the drag starts at 150,120 for a move or at 202,142,
        // just past the bottom-right corner, for a resize.
        const Rect r = selected().front()->rect;
        const QPoint from = resize ? QPoint(r.right + 2, r.bottom + 2)
                                   : QPoint(r.left + r.width() / 2, r.top + r.height() / 2);
        // The target lies -30 to 29 pixels away in each direction from the start.
        const QPoint to = from + QPoint(below(60) - 30, below(60) - 30);
        QTest::mousePress(view().viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view().viewport(), to);
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, to);
    }
    void editLabel() {
        for (const ControlRecord* record : onScreen()) {
            // Only the first unlocked label on the screen is edited; with none the call does
            // nothing.
            if (record->kind != 7 || record->locked)
                continue;
            dialogs.dialogHandlers.push_back([this](QDialog& dialog) {
                dynamic_cast<LabelSettingsDialog&>(dialog).textEdit()->setText(
                    QStringLiteral("T%1").arg(below(1000)));
                return pressOk(dialog);
            });
            // A double-click one pixel inside the top-left corner opens the label's dialog, which
            // the queued handler fills with "T" and a number and accepts.
            const QPoint at(record->rect.left + 1, record->rect.top + 1);
            QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, at);
            // Clearing the handlers stops an unused one from answering a later, unrelated dialog.
            dialogs.dialogHandlers.clear();
            return;
        }
    }
    void setGroup() {
        dialogs.dialogHandlers.push_back([this](QDialog& dialog) {
            auto& group = dynamic_cast<GroupNumberDialog&>(dialog);
            // A random group of 0 to 19 is typed into the group dialog that the setGroup action
            // opens.
            group.groupEdit()->setText(QString::number(below(20)));
            return pressOk(group);
        });
        triggerAction(frame, "setGroup");
        dialogs.dialogHandlers.clear();
    }
    void changeColour() {
        dialogs.dialogHandlers.push_back([this](QDialog& dialog) {
            auto& colours = dynamic_cast<ColourSettingsDialog&>(dialog);
            const QColor colour(below(256), below(256), below(256));
            // Pushing to the front makes this handler answer the colour picker that the redefine
            // button opens, before any handler queued after it.
            dialogs.dialogHandlers.push_front([colour](QDialog& picker) {
                dynamic_cast<QColorDialog&>(picker).setCurrentColor(colour);
                return int(QDialog::Accepted);
            });
            // One of the ten redefine buttons is chosen, and accepting the settings dialog applies
            // the picked colour.
            colours.redefineButton(below(10))->click();
            colours.accept();
            return int(QDialog::Accepted);
        });
        triggerAction(frame, "screenColours");
        dialogs.dialogHandlers.clear();
    }
    void nudge() {
        const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        const Qt::Key key = keys[below(4)];
        // One to three presses of the same arrow key, then a single release.
        for (int n = below(3); n >= 0; --n)
            QTest::keyPress(view().viewport(), key);
        QTest::keyRelease(view().viewport(), key);
    }
    void oneEdit() {
        const char* screens[] = {"persistentScreen", "screen1", "screen2", "screen3"};
        const char* arrangement[] = {"alignLeft",          "alignRight",      "alignTop",
                                     "alignBottom",        "matchHeight",     "matchWidth",
                                     "spreadHorizontally", "spreadVertically"};
        selectSome();
        // Each of the fourteen kinds of edit is equally likely; the selection was made first so
        // that selection-based actions have something to act on.
        switch (below(14)) {
        case 0:
            triggerAction(frame, screens[below(4)]);
            break;
        case 1:
            nudge();
            break;
        case 2:
            drag(false);
            break;
        case 3:
            drag(true);
            break;
        case 4:
            triggerAction(frame, arrangement[below(8)]);
            break;
        case 5:
            triggerAction(frame, "lock");
            break; // lock
        case 6:
            triggerAction(frame, "unlock");
            break; // unlock
        case 7:
            triggerAction(frame, "retrieve");
            break; // retrieve
        case 8:
            triggerAction(frame, "deleteSelection");
            break; // delete
        case 9:
            triggerAction(frame, "editCut");
            // Cut and paste in one case, so the paste has what was just cut to put back.
            triggerAction(frame, "editPaste");
            break; // cut, paste
        case 10:
            triggerAction(frame, "editCopy");
            triggerAction(frame, below(2) ? "editPaste" : "pasteAsIs");
            break;
        case 11:
            triggerAction(frame, "bitmapsToTop");
            break; // bitmaps to top
        case 12:
            below(2) ? setGroup() : changeColour();
            break;
        case 13:
            editLabel();
            break;
        }
    }
};

TEST_F(UndoProperty, UndoingEverythingGivesTheOpenedBytesAndRedoingGivesTheEdits) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        random.seed(seed);
        // Each seed generates its own set before opening it, so the five runs start from different
        // controls.
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("many.set"), manyControls(random))));
        const QByteArray opened = bytes();
        for (int step = 0; step < 60; ++step)
            oneEdit();
        const QByteArray edited = bytes();
        // The ASSERT guarantees the later undo and redo checks really cover some edits.
        ASSERT_NE(edited, opened) << "the sequence edited something";
        QUndoStack& steps = controls().undoStack();
        // Undo runs through the menu action, the way a user takes steps back, until the stack has
        // nothing left to undo.
        while (steps.canUndo())
            triggerAction(frame, "editUndo");
        EXPECT_EQ(bytes(), opened);
        expectPreviewsFollow();
        // With every step undone the stack is back at the opened state, so the document reports no
        // changes.
        EXPECT_FALSE(doc().isModified());
        while (steps.canRedo())
            triggerAction(frame, "editRedo");
        EXPECT_EQ(bytes(), edited);
        expectPreviewsFollow();
        EXPECT_TRUE(doc().isModified());
        // Message boxes recorded during one seed are cleared so they do not count towards the
        // next.
        dialogs.messages.clear();
    }
}

TEST_F(UndoProperty, TheEditMenuNamesTheStepAndSaveIsTheCleanStep) {
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("one.set"), R"({"controls": [
        {"kind": 7, "screenNumber": 1, "rect": [100, 100, 200, 140]}]})")));
    QAction* undo = actionNamed(frame, "editUndo");
    QAction* redo = actionNamed(frame, "editRedo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("撤销"));
    EXPECT_EQ(redo->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

    // The click at 150,120 falls inside the label's rect of 100,100 to 200,140 and selects it for
    // the delete.
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, QPoint(150, 120));
    triggerAction(frame, "deleteSelection"); // delete
    EXPECT_TRUE(controls().controls().empty());
    EXPECT_EQ(undo->text(), QStringLiteral("撤销 删除"));
    // Saving makes the state after the delete the unmodified one.
    ASSERT_TRUE(doc().saveDocument(doc().pathName()));
    EXPECT_FALSE(doc().isModified());

    undo->trigger();
    ASSERT_EQ(controls().size(), 1u);
    EXPECT_EQ(controls().at(0).rect, (Rect{100, 100, 200, 140}));
    EXPECT_NE(previewOf(controls().at(0)), nullptr) << "drawn again";
    // Undo brings the label back with its rect and preview, and that state differs from the saved
    // set, which has no control.
    EXPECT_TRUE(doc().isModified()) << "the saved set has no control";
    EXPECT_EQ(redo->text(), QStringLiteral("重做 删除"));
    redo->trigger();
    // Redo returns to the state that was saved, so the document is unmodified again.
    EXPECT_FALSE(doc().isModified());
}

TEST_F(UndoProperty, ColoursComeBackWithUndo) {
    const ScreenColours opened = frame.screenSetDocument().colours();
    // A fixed seed makes the random colour and redefined button the same on every run.
    random.seed(7);
    changeColour();
    EXPECT_NE(frame.screenSetDocument().colours(), opened);
    EXPECT_TRUE(doc().isModified());
    triggerAction(frame, "editUndo");
    EXPECT_EQ(frame.screenSetDocument().colours(), opened);
    // Undoing the colour change returns the document to the opened, unmodified state.
    EXPECT_FALSE(doc().isModified());
}

TEST_F(UndoProperty, UndoOfABitmapButtonsDialogShowsItsOldCaption) {
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("button.set"), R"({"controls": [
        {"kind": 8, "screenNumber": 1, "buttonName": "Old", "bitmapName": "", "rect": [100, 100, 200, 140]}]})")));
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        dynamic_cast<ButtonSettingsDialog&>(dialog).buttonNameEdit()->setText(
            QStringLiteral("New"));
        return pressOk(dialog);
    });
    // The double-click lands inside the bitmap button's rect and opens its settings dialog, which
    // the queued handler answers by setting the caption to "New".
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, QPoint(150, 120));
    ASSERT_EQ(controls().at(0).buttonName, "New");
    // Rendering the same 260 by 180 area before undo, after undo and after redo shows the drawn
    // caption follows each step.
    const QImage edited = view().designScene().renderArea(QSize(260, 180));
    triggerAction(frame, "editUndo");
    EXPECT_EQ(controls().at(0).buttonName, "Old");
    const QImage undone = view().designScene().renderArea(QSize(260, 180));
    EXPECT_NE(undone, edited) << "the caption follows the undo";
    triggerAction(frame, "editRedo");
    EXPECT_EQ(view().designScene().renderArea(QSize(260, 180)), edited);
}
