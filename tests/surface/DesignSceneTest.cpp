// The scene keeps one preview per shown control, keyed by id, in step with the document's
// commands.
#include "DesignScene.h"
#include "FakePreviews.h"
#include "ScreenEditorFixture.h"
#include "ScreenSetContext.h"

#include <set>

using namespace ovra;
using ovra::test::FakePreview;
using ovra::test::ScreenEditorFixture;

class SceneFollowing : public ScreenEditorFixture {
protected:
    ScreenSetContext context{"windows-1252"};
    DesignScene scene{editor, context};
    test::FakePreviews previews;

    void SetUp() override { scene.setPreviewProvider(&previews); }
    void TearDown() override { scene.setPreviewProvider(nullptr); }

    FakePreview* previewOf(const ControlRecord& record) {
        return static_cast<FakePreview*>(scene.previewOf(idOf(record)));
    }
    // Every control with a preview kind has exactly one preview of its own.
    void expectOnePreviewEach() {
        std::set<const PreviewHandle*> distinct;
        for (const ControlRecord& record : document.controls()) {
            ASSERT_NE(previewOf(record), nullptr);
            distinct.insert(previewOf(record));
        }
        EXPECT_EQ(distinct.size(), document.size());
    }
};

TEST_F(SceneFollowing, InsertedControlsGetPreviewsOnlyWhenTheirScreenIsShown) {
    const ControlRecord& here = add({0, 0, 10, 10}, 1);
    const ControlRecord& persistent = add({0, 0, 10, 10}, 0);
    const ControlRecord& elsewhere = add({0, 0, 10, 10}, 3);
    const ControlRecord& unknown = add({0, 0, 10, 10}, 1, 2);
    EXPECT_TRUE(previewOf(here)->isVisible());
    EXPECT_TRUE(previewOf(persistent)->isVisible());
    EXPECT_EQ(previewOf(elsewhere), nullptr) << "another screen's control waits to be shown";
    EXPECT_EQ(previewOf(unknown), nullptr) << "a kind without a preview gets none";
    EXPECT_EQ(previews.created, 2);
}

TEST_F(SceneFollowing, ChangesMoveAndRefreshThePreviewAndUndoFollows) {
    const ControlRecord& button = add({0, 0, 10, 10}, 1, ControlKind::Button);
    const QByteArray originalName = button.buttonName;
    change(button, [](ControlRecord& value) {
        value.rect = {5, 6, 50, 60};
        value.buttonName = "Go";
    });
    EXPECT_EQ(previewOf(button)->movedTo, (Rect{5, 6, 50, 60}));
    EXPECT_EQ(previewOf(button)->text, "Go");
    document.undoStack().undo();
    EXPECT_EQ(previewOf(button)->movedTo, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(previewOf(button)->text, originalName);
}

// What a preview shows besides its place is read again only when more than the place changed:
// a drag of many bitmap buttons would look each picture up again for nothing.
TEST_F(SceneFollowing, AMoveOnlyMovesThePreview) {
    const ControlRecord& button = add({0, 0, 10, 10}, 1, ControlKind::Button);
    const int appliedBefore = previews.applied;
    change(button, [](ControlRecord& value) { value.rect = {5, 6, 50, 60}; });
    EXPECT_EQ(previewOf(button)->movedTo, (Rect{5, 6, 50, 60}));
    EXPECT_EQ(previews.applied, appliedBefore);
    change(button, [](ControlRecord& value) { value.buttonName = "Go"; });
    EXPECT_EQ(previews.applied, appliedBefore + 1);
    EXPECT_EQ(previewOf(button)->text, "Go");
    document.undoStack().undo();
    document.undoStack().undo();
    EXPECT_EQ(previewOf(button)->movedTo, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(previews.applied, appliedBefore + 2);
}

TEST_F(SceneFollowing, UndoOfACutAndAPasteLeavesEverySurvivorItsOwnPreview) {
    for (int i = 0; i < 6; ++i)
        add({i * 20, 0, i * 20 + 10, 10});
    select({&document.at(1), &document.at(3)});
    ASSERT_TRUE(editor.cutSelection(QStringLiteral("cut")));
    ASSERT_TRUE(editor.paste(QStringLiteral("paste"), true));
    expectOnePreviewEach();
    document.undoStack().undo();
    ASSERT_EQ(document.size(), 4u);
    expectOnePreviewEach();
    document.undoStack().undo();
    ASSERT_EQ(document.size(), 6u);
    expectOnePreviewEach();
}

TEST_F(SceneFollowing, ReorderingRestacksInListOrderAndBitmapsToTopRaisesTheFirst) {
    const ControlRecord& l1 = add({0, 0, 10, 10}, 1, ControlKind::Label);
    const ControlRecord& b1 = add({0, 0, 10, 10}, 1, ControlKind::BitmapPicture);
    const ControlRecord& d1 = add({0, 0, 10, 10}, 1, ControlKind::Dro);
    const ControlRecord& b2 = add({0, 0, 10, 10}, 1, ControlKind::BitmapPicture);
    const ControlRecord& persistent = add({0, 0, 10, 10}, 0, ControlKind::Label);
    previews.raised.clear();
    ASSERT_TRUE(editor.bitmapsToTop(QStringLiteral("step")));
    EXPECT_EQ(previews.raised,
              (std::vector<const ControlRecord*>{&b1, &b2, &l1, &d1, &persistent}));
    previews.raised.clear();
    scene.raiseCurrentScreenFirstOnTop();
    // Raised from last to first, so B1 ends on top; the persistent label keeps its place.
    EXPECT_EQ(previews.raised, (std::vector<const ControlRecord*>{&d1, &l1, &b2, &b1}));
}

TEST_F(SceneFollowing, APlacedControlKeepsItsBorderThroughUndoAndRedo) {
    ControlRecord list;
    list.kind = ControlKind::GcodeList;
    const ControlId id = document.newId();
    scene.markPlaced(id, true);
    document.appendControls(QStringLiteral("place"), {{id, list}});
    EXPECT_EQ(previews.bordered, 1);
    document.undoStack().undo();
    EXPECT_EQ(scene.previewOf(id), nullptr);
    document.undoStack().redo();
    EXPECT_EQ(previews.bordered, 2);
}

TEST_F(SceneFollowing, AResetBringsFreshPreviewsForTheNewControls) {
    add({0, 0, 10, 10});
    ControlList fresh;
    fresh.push_back(makeRecord());
    fresh.back()->kind = ControlKind::Label;
    document.replaceAll(std::move(fresh));
    ASSERT_EQ(document.size(), 1u);
    expectOnePreviewEach();
    EXPECT_EQ(document.undoStack().count(), 0);
}

class ScenePages : public SceneFollowing {
protected:
    // Screens 1, 1, 2, 0 and 3, in that order.
    void SetUp() override {
        SceneFollowing::SetUp();
        for (const qint32 screen : {1, 1, 2, 0, 3})
            records.push_back(&add({screen * 20, 0, screen * 20 + 10, 10}, screen));
    }
    void show(qint32 screen) {
        editor.editingState().setCurrentScreen(screen);
        scene.applyPageVisibility();
    }
    std::vector<qint32> screensWithPreviews() {
        std::vector<qint32> screens;
        for (const ControlRecord* record : records) {
            if (previewOf(*record))
                screens.push_back(record->screenNumber);
        }
        return screens;
    }
    std::vector<const ControlRecord*> records;
};

TEST_F(ScenePages, ShowingAScreenMakesPreviewsForItAndThePersistentControlsOnly) {
    struct Case {
        qint32 screen;
        std::vector<qint32> withPreviews;
        int made;
    };
    const Case cases[] = {{2, {2, 0}, 2}, {3, {0, 3}, 2}, {1, {1, 1, 0}, 3},
                          {7, {0}, 1},    {0, {0}, 1},    {1, {1, 1, 0}, 3}};
    for (const Case& c : cases) {
        const int before = previews.created;
        show(c.screen);
        EXPECT_EQ(screensWithPreviews(), c.withPreviews) << "screen " << c.screen;
        EXPECT_EQ(previews.created - before, c.made) << "screen " << c.screen;
        EXPECT_EQ(scene.shownScreen(), c.screen);
    }
    const int before = previews.created;
    show(1);
    EXPECT_EQ(previews.created, before) << "the shown screen again makes nothing";
}

TEST_F(ScenePages, EditsOnAnotherScreenTouchNoPreviewAndShowWhenItsScreenIs) {
    const ControlRecord& other = *records[2];
    const QByteArray original = other.buttonName;
    const int before = previews.created;
    change(other, [](ControlRecord& value) { value.buttonName = "Later"; });
    EXPECT_EQ(previews.created, before);
    EXPECT_EQ(previewOf(other), nullptr);
    show(2);
    EXPECT_EQ(previewOf(other)->text, "Later");
    show(1);
    document.undoStack().undo();
    EXPECT_EQ(previewOf(other), nullptr);
    show(2);
    EXPECT_EQ(previewOf(other)->text, original) << "the undo shows once its screen is shown";
}

TEST_F(ScenePages, AControlMovedToAnotherScreenLeavesTheSurfaceAndUndoBringsItBack) {
    const ControlRecord& here = *records[0];
    change(here, [](ControlRecord& value) { value.screenNumber = 3; });
    EXPECT_EQ(previewOf(here), nullptr);
    EXPECT_EQ(screensWithPreviews(), (std::vector<qint32>{1, 0}));
    document.undoStack().undo();
    ASSERT_NE(previewOf(here), nullptr);
    EXPECT_EQ(screensWithPreviews(), (std::vector<qint32>{1, 1, 0}));
}

TEST_F(ScenePages, BitmapsToTopKeepsItsStackingWhenTheScreenIsShownAgain) {
    const ControlRecord& first = *records[0];
    const ControlRecord& second = *records[1];
    scene.raiseCurrentScreenFirstOnTop();
    show(2);
    previews.raised.clear();
    show(1);
    EXPECT_EQ(previews.raised, (std::vector<const ControlRecord*>{&second, &first}));
    // An insertion restacks in list order, which ends the raise.
    add({0, 0, 5, 5}, 1);
    show(2);
    previews.raised.clear();
    show(1);
    EXPECT_TRUE(previews.raised.empty());
}
