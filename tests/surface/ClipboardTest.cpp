#include "ScreenEditorFixture.h"

using namespace ovra;
using ovra::test::ScreenEditorFixture;

class Clipboard : public ScreenEditorFixture {};

TEST_F(Clipboard, PasteCascadesOnTheCurrentScreenAndSelectsTheCopies) {
    const ControlRecord& dro = add({100, 60, 300, 100});
    change(dro, [](ControlRecord& value) {
        value.droGroup = 3;
        value.droFormat = "%.2f";
    });
    select({&dro});
    editor.copySelection();
    editor.editingState().setCurrentScreen(2);
    editor.paste(QStringLiteral("paste"), true);
    const ControlRecord& first = document.controls().back();
    EXPECT_EQ(first.rect, (Rect{120, 70, 320, 110}));
    EXPECT_EQ(first.screenNumber, 2);
    EXPECT_EQ(first.droGroup, 3);
    EXPECT_EQ(first.droFormat, "%.2f");
    EXPECT_EQ(selected(), std::vector<const ControlRecord*>{&first});
    EXPECT_EQ(marked(), &first);

    editor.paste(QStringLiteral("paste"), true);
    EXPECT_EQ(document.controls().back().rect, (Rect{140, 80, 340, 120}));
    EXPECT_EQ(document.size(), 3u);
    EXPECT_EQ(editor.clipboard().size(), 1u);
    expectInvariants();
}

TEST_F(Clipboard, PasteAsIsKeepsPositionsAndSelectionOrder) {
    const ControlRecord& a = add({0, 0, 10, 10});
    const ControlRecord& b = add({20, 0, 30, 10}, 1, ControlKind::Button);
    const ControlRecord& c = add({40, 0, 50, 10});
    change(b, [](ControlRecord& value) { value.buttonName = "Go"; });
    select({&c, &a, &b});
    editor.copySelection();
    editor.editingState().setCurrentScreen(4);
    editor.paste(QStringLiteral("paste"), false);
    ASSERT_EQ(document.size(), 6u);
    EXPECT_EQ(document.at(3).rect, c.rect);
    EXPECT_EQ(document.at(4).rect, a.rect);
    EXPECT_EQ(document.at(5).rect, b.rect);
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_EQ(document.at(i).screenNumber, 4);
    EXPECT_EQ(document.at(5).buttonName, "Go");
    EXPECT_EQ(editor.selection().size(), 3u);
    expectInvariants();
}

TEST_F(Clipboard, CutRemovesTheControlsAndPasteBringsThemBackShifted) {
    const ControlRecord& a = add({0, 0, 10, 10});
    add({50, 50, 60, 60});
    select({&a});
    editor.cutSelection(QStringLiteral("cut"));
    EXPECT_EQ(document.size(), 1u);
    ASSERT_EQ(editor.clipboard().size(), 1u);
    editor.paste(QStringLiteral("paste"), true);
    EXPECT_EQ(document.controls().back().rect, (Rect{20, 10, 30, 20}));
    EXPECT_TRUE(isSelected(document.controls().back()));
}

TEST_F(Clipboard, CopyWithNothingSelectedEmptiesTheClipboard) {
    const ControlRecord& a = add({0, 0, 10, 10});
    select({&a});
    editor.copySelection();
    editor.clearSelection();
    editor.copySelection();
    EXPECT_TRUE(editor.clipboard().empty());
}

TEST_F(Clipboard, KindsWithoutAPreviewAreDroppedOnPasteAndMakeNoStep) {
    ControlRecord odd;
    odd.kind = 2;
    editor.editingState().setClipboard({odd});
    const int steps = document.undoStack().count();
    EXPECT_FALSE(editor.paste(QStringLiteral("paste"), true));
    EXPECT_EQ(document.size(), 0u);
    EXPECT_EQ(document.undoStack().count(), steps);
}

TEST_F(Clipboard, SurvivesReplacingAllControls) {
    const ControlRecord& a = add({0, 0, 10, 10});
    select({&a});
    editor.copySelection();
    document.replaceAll({});
    EXPECT_EQ(editor.clipboard().size(), 1u);
    EXPECT_TRUE(editor.selection().empty()) << "the members are gone with their controls";
}

// Undo brings cut controls back in their places under their ids; redo takes them again.
TEST_F(Clipboard, UndoOfACutFromTheMiddleRestoresOrderAndIds) {
    for (int i = 0; i < 6; ++i)
        add({i * 20, 0, i * 20 + 10, 10});
    const std::vector<ControlId> before = {idOf(document.at(0)), idOf(document.at(1)),
                                           idOf(document.at(2)), idOf(document.at(3)),
                                           idOf(document.at(4)), idOf(document.at(5))};
    select({&document.at(1), &document.at(3)});
    ASSERT_TRUE(editor.cutSelection(QStringLiteral("cut")));
    ASSERT_TRUE(editor.paste(QStringLiteral("paste"), true));
    EXPECT_EQ(document.size(), 6u);
    document.undoStack().undo();
    EXPECT_EQ(document.size(), 4u);
    document.undoStack().undo();
    ASSERT_EQ(document.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(document.idAt(i), before[i]) << i;
    EXPECT_EQ(document.at(1).rect, (Rect{20, 0, 30, 10}));
    document.undoStack().redo();
    EXPECT_EQ(document.size(), 4u);
    EXPECT_EQ(document.find(before[1]), nullptr);
}
