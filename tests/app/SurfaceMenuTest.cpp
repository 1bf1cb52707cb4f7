// The right-click menu and the keyboard's selection commands, stacking order as undoable
// commands, the padlock of locked controls and the window layout kept in the settings.
#include "FrameFixture.h"

#include <QContextMenuEvent>
#include <QMenu>

using namespace ovra;
using ovra::test::actionNamed;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {

const QByteArray fourLabels = R"({"controls": [
    {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [100, 100, 200, 140]},
    {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [300, 100, 400, 140]},
    {"kind": 7, "screenNumber": 1, "labelText": "", "locked": true, "rect": [500, 100, 600, 140]},
    {"kind": 7, "screenNumber": 2, "labelText": "", "rect": [100, 300, 200, 340]}]})";

} // namespace

class SurfaceMenu : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("four.set"), fourLabels)));
    }
    void rightClick(const QPoint& at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view().viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view().viewport(), &event);
    }
    void selectOnly(std::initializer_list<const ControlRecord*> records) {
        select(records);
        frame.updateCommandStates(); // as the surface's own selection does
    }
    std::vector<const ControlRecord*> order() {
        std::vector<const ControlRecord*> records;
        for (const ControlRecord& record : controls().controls())
            records.push_back(&record);
        return records;
    }
};

TEST_F(SurfaceMenu, HoldsTheEditingCommandsInOrder) {
    QStringList names;
    for (QAction* action : frame.surfaceMenu().actions()) {
        if (!action->isSeparator())
            names << action->objectName();
    }
    EXPECT_EQ(names, (QStringList{"editCut", "editCopy", "editPaste", "deleteSelection",
                                  "controlProperties", "lock", "unlock", "bringToFront",
                                  "sendToBack", "selectAll"}));
}

TEST_F(SurfaceMenu, ARightClickSelectsTheControlUnderItAndOpensTheMenu) {
    rightClick({350, 120});
    EXPECT_EQ(selected(), std::vector<const ControlRecord*>{&control(1)});
    EXPECT_TRUE(frame.surfaceMenu().isVisible());
    EXPECT_TRUE(enabled("controlProperties"));
    frame.surfaceMenu().hide();
}

TEST_F(SurfaceMenu, StackingOrderCommandsAreUndoable) {
    const auto opened = order();
    selectOnly({&control(0)});
    triggerAction(frame, "bringToFront");
    EXPECT_EQ(order().back(), opened[0]);
    triggerAction(frame, "sendToBack");
    EXPECT_EQ(order().front(), opened[0]);
    triggerAction(frame, "editUndo");
    EXPECT_EQ(order().back(), opened[0]);
    triggerAction(frame, "editUndo");
    EXPECT_EQ(order(), opened);
}

TEST_F(SurfaceMenu, PropertiesOpenTheOneSelectedControlsDialog) {
    int opened = 0;
    dialogs.dialogHandlers.push_back([&opened](QDialog&) {
        ++opened;
        return int(QDialog::Rejected);
    });
    selectOnly({&control(1)});
    triggerAction(frame, "controlProperties");
    EXPECT_EQ(opened, 1);
    selectOnly({&control(0), &control(1)});
    EXPECT_FALSE(enabled("controlProperties"));
}

TEST_F(SurfaceMenu, SelectAllTakesTheUnlockedControlsOfThisScreen) {
    EXPECT_TRUE(
        actionNamed(frame, "selectAll")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_A)));
    triggerAction(frame, "selectAll");
    EXPECT_EQ(selected(), (std::vector<const ControlRecord*>{&control(0), &control(1)}));
}

TEST_F(SurfaceMenu, TabWalksTheControlsAndPassesOverLockedOnes) {
    view().setFocus();
    select({&control(0)});
    QTest::keyClick(view().viewport(), Qt::Key_Tab);
    EXPECT_EQ(selected(), std::vector<const ControlRecord*>{&control(1)});
    QTest::keyClick(view().viewport(), Qt::Key_Tab);
    EXPECT_EQ(selected(), std::vector<const ControlRecord*>{&control(0)}) << "wraps round";
    QTest::keyClick(view().viewport(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(selected(), std::vector<const ControlRecord*>{&control(1)});
}

TEST_F(SurfaceMenu, LockedControlsShowAPadlock) {
    const QImage shown = view().viewport()->grab().toImage();
    const auto yellowIn = [&shown](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += shown.pixelColor(x, y) == QColor(230, 180, 40) ? 1 : 0;
        return count;
    };
    EXPECT_GT(yellowIn(QRect(585, 100, 15, 15)), 5) << "the locked label";
    EXPECT_EQ(yellowIn(QRect(385, 100, 15, 15)), 0) << "an unlocked one";
}

TEST_F(SurfaceMenu, TheLayoutIsKeptWhenTheWindowCloses) {
    ASSERT_TRUE(frame.close());
    EXPECT_FALSE(settings.value(QStringLiteral("Window/state")).toByteArray().isEmpty());
}
