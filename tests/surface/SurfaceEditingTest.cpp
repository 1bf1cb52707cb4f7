/*
 * Drives the design surface through a frame fixture that opens a set of three labels: two on
 * screen 1 and one persistent, locked label. Clicks, drags, handle resizes, rubber bands,
 * arrow-key nudges, lock and unlock, retrieve, the group dialog and the clipboard commands are
 * each checked against the control records. Several tests then save the set and read the file
 * back, so each edit is shown to reach the stored file and not just the scene. Messages and
 * dialogs go through the fixture's scripted dialogs, so a test can read their text and caption and
 * answer them.
 */
#include "ControlKind.h"
#include "DesignScene.h"
#include "FrameFixture.h"
#include "GroupNumberDialog.h"
#include "IntegerEdit.h"
#include "ScreenSetReader.h"

#include <QFile>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {
// The labels run from (100,100) to (200,140) and from (300,100) to (400,140); the clicks at
// (150,120) and (350,120) land inside them. The third label sits at (500,500), away from every
// click and band used below, and it is locked in the file, which the unlock count depends on.
const QByteArray threeControls = R"({"controls": [
    {"kind": 7, "screenNumber": 1, "rect": [100, 100, 200, 140]},
    {"kind": 7, "screenNumber": 1, "rect": [300, 100, 400, 140]},
    {"kind": 7, "screenNumber": 0, "rect": [500, 500, 600, 540], "locked": true}]})";
} // namespace

class SurfaceEditing : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("three.set"), threeControls)));
    }
    // Mouse helpers act on the viewport, so each point is in viewport pixels; every test here runs
    // at the zoom the fixture opens with.
    void press(const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(view().viewport(), Qt::LeftButton, modifiers, at);
    }
    void moveTo(const QPoint& at) { QTest::mouseMove(view().viewport(), at); }
    void release(const QPoint& at) {
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, at);
    }
    // The records as the file holds them after a save.
    ControlList savedRecords() {
        // Saving under a new name inside the test folder leaves the opened file untouched for the
        // rest of the test.
        const QString path = dir.filePath(QStringLiteral("saved.set"));
        EXPECT_TRUE(doc().saveDocument(path));
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        ScreenSetData data;
        // The reader is built with the open set's code page, so text is decoded the way it was
        // written, and read is expected to return a false value before the filled records are
        // handed back.
        EXPECT_FALSE(ScreenSetReader(frame.screenSet().codePage).read(file.readAll(), data));
        return std::move(data.records);
    }
};

TEST_F(SurfaceEditing, DraggingAGroupMovesEveryMemberAndEscapeCancels) {
    click({150, 120});
    click({350, 120}, Qt::ShiftModifier);
    ASSERT_EQ(selected().size(), 2u);

    press({150, 120});
    moveTo({170, 150});
    ASSERT_TRUE(view().designScene().dragFeedback().has_value());
    // The feedback covers both selected controls, (100,100) to (400,140), moved by the pointer's
    // (20,30) step from (150,120) to (170,150), which gives (120,130) to (420,170).
    EXPECT_EQ(*view().designScene().dragFeedback(), (Rect{120, 130, 420, 170}));
    // Escape is pressed before the button comes up, so the release below must neither move
    // anything nor leave feedback behind.
    QTest::keyClick(view().viewport(), Qt::Key_Escape);
    release({170, 150});
    EXPECT_EQ(control(0).rect, (Rect{100, 100, 200, 140}));
    EXPECT_FALSE(view().designScene().dragFeedback().has_value());

    press({150, 120});
    // A move of (+10,-10) shifts both members by the same amount: (100,100,200,140) becomes
    // (110,90,210,130), and the second becomes (310,90,410,130).
    moveTo({160, 110});
    release({160, 110});
    EXPECT_EQ(control(0).rect, (Rect{110, 90, 210, 130}));
    EXPECT_EQ(control(1).rect, (Rect{310, 90, 410, 130}));
    const ControlList saved = savedRecords();
    EXPECT_EQ(saved[0]->rect, (Rect{110, 90, 210, 130}));
    EXPECT_EQ(saved[1]->rect, (Rect{310, 90, 410, 130}));
}

TEST_F(SurfaceEditing, DraggingAHandleResizesOnlyThatControl) {
    click({150, 120});
    click({350, 120}, Qt::ShiftModifier);
    press({202, 142}); // bottom-right handle of the first
    // The handle moves by (+30,+20), so the first label's right and bottom edges go from 200 and
    // 140 to 230 and 160. Its top-left corner stays fixed, and the second selected label does not
    // change.
    moveTo({232, 162});
    release({232, 162});
    EXPECT_EQ(control(0).rect, (Rect{100, 100, 230, 160}));
    EXPECT_EQ(control(1).rect, (Rect{300, 100, 400, 140}));
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(savedRecords()[0]->rect, (Rect{100, 100, 230, 160}));
}

TEST_F(SurfaceEditing, RubberBandSelectsFromAnyDirection) {
    // The band is dragged from bottom-right to top-left and still takes both screen-1 labels,
    // while the locked label at (500,500) lies outside it.
    press({450, 200});
    moveTo({50, 50});
    release({50, 50});
    EXPECT_EQ(selected().size(), 2u);
    EXPECT_FALSE(doc().isModified()) << "banding is no edit";
    EXPECT_TRUE(enabled("editCopy"));
}

TEST_F(SurfaceEditing, ArrowKeysNudgeAsOneUndoStepPerBurst) {
    click({150, 120});
    EXPECT_FALSE(doc().isModified()) << "a click is no edit";
    // Keys are pressed without being released, so all three belong to one burst: two steps right
    // and one down turn (100,100) into (102,101).
    QTest::keyPress(view().viewport(), Qt::Key_Right);
    QTest::keyPress(view().viewport(), Qt::Key_Right);
    QTest::keyPress(view().viewport(), Qt::Key_Down);
    EXPECT_EQ(control(0).rect, (Rect{102, 101, 202, 141}));
    EXPECT_TRUE(doc().isModified());
    // Releasing the held key ends the first burst, so the Left click below starts a second undo
    // step, which makes a count of 2.
    QTest::keyRelease(view().viewport(), Qt::Key_Down);
    click({150, 120});
    QTest::keyClick(view().viewport(), Qt::Key_Left); // a second burst
    EXPECT_EQ(controls().undoStack().count(), 2);

    triggerAction(frame, "editUndo"); // undo the second burst, then the first
    EXPECT_EQ(control(0).rect, (Rect{102, 101, 202, 141}));
    triggerAction(frame, "editUndo");
    EXPECT_EQ(control(0).rect, (Rect{100, 100, 200, 140}));
    // After both bursts are undone the set matches the file as opened, so it is no longer
    // modified.
    EXPECT_FALSE(doc().isModified()) << "back where the set was opened";
    triggerAction(frame, "editRedo");
    EXPECT_EQ(control(0).rect, (Rect{102, 101, 202, 141}));
    EXPECT_EQ(savedRecords()[0]->rect, (Rect{102, 101, 202, 141}));

    // The save above made the current state clean, and a key release that ends no nudge must not
    // mark it modified again.
    QTest::keyRelease(view().viewport(), Qt::Key_Control); // releasing Ctrl after a save
    EXPECT_FALSE(doc().isModified());
}

TEST_F(SurfaceEditing, LockAndUnlockReportTheirCounts) {
    click({150, 120});
    click({350, 120}, Qt::ShiftModifier);
    triggerAction(frame, "lock");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The count is the number of selected controls: the two labels chosen by the clicks.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("2 controls have been locked"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Mouse lock"));
    EXPECT_FALSE(enabled("lock"));
    EXPECT_TRUE(enabled("unlock"));

    click({150, 120});
    EXPECT_TRUE(selected().empty()) << "locked controls cannot be selected";
    triggerAction(frame, "unlock");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    // The unlock count of 3 covers the two labels just locked and the label locked in the file,
    // even though nothing is selected now. With no locked control left, unlock is then disabled.
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("3 controls have been unlocked"));
    EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("Mouse unlock"));
    EXPECT_FALSE(enabled("unlock"));
}

TEST_F(SurfaceEditing, RetrieveReportsWhatItMoved) {
    // Moving the second label to x 1000 makes retrieve bring it back to (30,30) at its old 100 by
    // 40 size, and the message counts it.
    change(control(1), [](ControlRecord& value) { value.rect = {1000, 100, 1100, 140}; });
    triggerAction(frame, "retrieve");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("1 controls have been moved on-screen"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Retrive off-screen controls"));
    EXPECT_EQ(control(1).rect, (Rect{30, 30, 130, 70}));
    triggerAction(frame, "retrieve");
    EXPECT_EQ(dialogs.messages.size(), 1u) << "no message when nothing moved";
}

TEST_F(SurfaceEditing, GroupDialogSetsTheGroupOnlyOnOk) {
    click({150, 120});
    click({350, 120}, Qt::ShiftModifier);
    // No dialog handler is queued, so this dialog gets no OK and nothing may change.
    triggerAction(frame, "setGroup"); // cancelled
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(control(0).droGroup, 0);
    // The handler first checks that the field shows the current group 0, then enters 4 and presses
    // OK. That one change must reach every selected control.
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        auto& group = dynamic_cast<GroupNumberDialog&>(dialog);
        EXPECT_EQ(group.groupEdit()->text(), QStringLiteral("0"));
        group.groupEdit()->setText(QStringLiteral("4"));
        return ovra::test::pressOk(group);
    });
    triggerAction(frame, "setGroup");
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(control(0).droGroup, 4);
    EXPECT_EQ(control(1).droGroup, 4);
}

TEST_F(SurfaceEditing, ClipboardCommandsFollowTheirUpdateRules) {
    EXPECT_FALSE(enabled("editCopy"));
    EXPECT_FALSE(enabled("editPaste"));
    click({150, 120});
    EXPECT_TRUE(enabled("editCopy"));
    triggerAction(frame, "editCopy");
    EXPECT_TRUE(enabled("editPaste"));
    triggerAction(frame, "screen2"); // screen 2
    // Paste as is keeps the copied rectangle unchanged but puts the copy on the screen now shown,
    // which is 2.
    triggerAction(frame, "pasteAsIs");
    ASSERT_EQ(controls().size(), 4u);
    EXPECT_EQ(controls().controls().back().rect, (Rect{100, 100, 200, 140}));
    EXPECT_EQ(controls().controls().back().screenNumber, 2);
    // Cut removes the pasted copy and leaves nothing selected, so copy is disabled, while the
    // clipboard still holds a control, so paste stays enabled.
    triggerAction(frame, "editCut"); // cut the pasted copy
    EXPECT_EQ(controls().size(), 3u);
    EXPECT_FALSE(enabled("editCopy"));
    EXPECT_TRUE(enabled("editPaste"));
}

TEST_F(SurfaceEditing, ClipboardCarriesControlsIntoAnotherScreenSet) {
    click({150, 120});
    triggerAction(frame, "editCopy");
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("other.set"), "{}")));
    // The clipboard outlives the document it came from. A plain paste shifts the copy by
    // (+20,+10), so (100,100) lands at (120,110), and it goes onto screen 1.
    triggerAction(frame, "editPaste");
    ASSERT_EQ(controls().size(), 1u);
    EXPECT_EQ(controls().at(0).rect, (Rect{120, 110, 220, 150}));
    EXPECT_EQ(controls().at(0).screenNumber, 1);
}

TEST_F(SurfaceEditing, DeleteKeyCommandRemovesTheSelection) {
    click({150, 120});
    // Only the clicked label is deleted, leaving the second label and the persistent one.
    triggerAction(frame, "deleteSelection");
    EXPECT_EQ(controls().size(), 2u);
    EXPECT_TRUE(doc().isModified());
}
