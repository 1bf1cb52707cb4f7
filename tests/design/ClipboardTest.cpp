/*
 * Covers ControlSet's copy, cut and paste through clipboardList. paste takes a preview provider
 * and a flag: true shifts each paste 20 right and 10 down from the previous one, and false keeps
 * the copied positions. Pasted copies go onto currentScreen, are appended to controlList in
 * selection order, get a preview, and become the new selection. The clipboard keeps its records
 * across pastes. An edit recorded with recordEdit and the snapshot taken before it can be reverted
 * through undoStack.
 */
#include "ControlSetFixture.h"

#include <set>

using namespace ovra;
using ovra::test::ControlSetFixture;

class Clipboard : public ControlSetFixture {};

// First paste: (100, 60) becomes (120, 70). The second paste starts from the previous offset and
// gives (140, 80). The clipboard still holds one record after both pastes, so pasting copies
// rather than moving.
TEST_F(Clipboard, PasteCascadesOnTheCurrentScreenAndSelectsTheCopies) {
    ControlRecord& dro = add({100, 60, 300, 100});
    dro.droGroup = 3;
    dro.droFormat = "%.2f";
    select({&dro});
    set.copySelection();
    set.currentScreen = 2;
    set.paste(previews, true);
    ControlRecord& first = *set.controlList.back();
    EXPECT_EQ(first.rect, (Rect{120, 70, 320, 110}));
    EXPECT_EQ(first.screenNumber, 2);
    EXPECT_EQ(first.droGroup, 3);
    EXPECT_EQ(first.droFormat, "%.2f");
    EXPECT_EQ(set.selection.members(), std::vector<ControlRecord*>{&first});
    EXPECT_EQ(set.selection.marked(), &first);
    EXPECT_NE(set.previewOf(first), nullptr);

    set.paste(previews, true);
    EXPECT_EQ(set.controlList.back()->rect, (Rect{140, 80, 340, 120}));
    EXPECT_EQ(set.controlList.size(), 3u);
    EXPECT_EQ(set.clipboardList.size(), 1u);
    expectInvariants();
}

// The copies take indices 3 to 5 in selection order c, a, b, and the button's preview text comes
// from its buttonName.
TEST_F(Clipboard, PasteAsIsKeepsPositionsAndSelectionOrder) {
    ControlRecord& a = add({0, 0, 10, 10});
    ControlRecord& b = add({20, 0, 30, 10}, 1, ControlKind::Button);
    ControlRecord& c = add({40, 0, 50, 10});
    b.buttonName = "Go";
    select({&c, &a, &b});
    set.copySelection();
    set.currentScreen = 4;
    set.paste(previews, false);
    ASSERT_EQ(set.controlList.size(), 6u);
    EXPECT_EQ(set.controlList[3]->rect, c.rect);
    EXPECT_EQ(set.controlList[4]->rect, a.rect);
    EXPECT_EQ(set.controlList[5]->rect, b.rect);
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_EQ(set.controlList[i]->screenNumber, 4);
    EXPECT_EQ(static_cast<test::FakePreview&>(*set.previewOf(*set.controlList[5])).text, "Go");
    EXPECT_EQ(set.selection.members().size(), 3u);
    expectInvariants();
}

// The cut record at (0, 0) comes back at (20, 10) because the cascade flag shifts the first paste.
TEST_F(Clipboard, CutRemovesTheControlsAndPasteBringsThemBackShifted) {
    ControlRecord& a = add({0, 0, 10, 10});
    add({50, 50, 60, 60});
    select({&a});
    set.cutSelection();
    EXPECT_EQ(set.controlList.size(), 1u);
    ASSERT_EQ(set.clipboardList.size(), 1u);
    set.paste(previews, true);
    EXPECT_EQ(set.controlList.back()->rect, (Rect{20, 10, 30, 20}));
    EXPECT_TRUE(set.isSelected(set.controlList.back().get()));
}

// An empty selection replaces the clipboard with nothing instead of keeping the earlier copy.
TEST_F(Clipboard, CopyWithNothingSelectedEmptiesTheClipboard) {
    ControlRecord& a = add({0, 0, 10, 10});
    select({&a});
    set.copySelection();
    set.clearSelection();
    set.copySelection();
    EXPECT_TRUE(set.clipboardList.empty());
}

// A record whose kind gets no preview is discarded from both lists during paste rather than
// staying on the clipboard.
TEST_F(Clipboard, KindsWithoutAPreviewAreDroppedOnPaste) {
    auto odd = std::make_unique<ControlRecord>();
    odd->kind = 2;
    set.clipboardList.push_back(std::move(odd));
    set.paste(previews, true);
    EXPECT_TRUE(set.controlList.empty());
    EXPECT_TRUE(set.clipboardList.empty());
}

// removeAllControls empties only the controls; the clipboard keeps its copy.
TEST_F(Clipboard, SurvivesRemovingAllControls) {
    ControlRecord& a = add({0, 0, 10, 10});
    select({&a});
    set.copySelection();
    set.removeAllControls();
    EXPECT_EQ(set.clipboardList.size(), 1u);
}

// Previews are deleted from the last control, whichever controls go: each survivor keeps its own.
TEST_F(Clipboard, UndoOfAPasteAndACutFromTheMiddleLeaveEverySurvivorItsPreview) {
    // Set so that undo can make previews again for the controls it restores.
    set.previewProvider = &previews;
    for (int i = 0; i < 6; ++i)
        add({i * 20, 0, i * 20 + 10, 10});
    // Removing indices 1 and 3 takes controls from the middle; six controls become four, the paste
    // brings the count back to six, and each undo walks that back.
    select({set.controlList[1].get(), set.controlList[3].get()});
    const ControlSet::Snapshot beforeCut = set.snapshot();
    set.cutSelection();
    // recordEdit is given the snapshot taken before the change, and both edits must be accepted.
    ASSERT_TRUE(set.recordEdit(QStringLiteral("cut"), beforeCut));
    const ControlSet::Snapshot beforePaste = set.snapshot();
    set.paste(previews, true);
    ASSERT_TRUE(set.recordEdit(QStringLiteral("paste"), beforePaste));
    set.undoStack.undo();
    ASSERT_EQ(set.controlList.size(), 4u);
    std::set<const PreviewHandle*> kept;
    for (const auto& record : set.controlList) {
        ASSERT_NE(set.previewOf(*record), nullptr);
        kept.insert(set.previewOf(*record));
    }
    // Four distinct pointers prove that no two survivors ended up sharing a preview after the
    // paste was undone.
    EXPECT_EQ(kept.size(), 4u);
    set.undoStack.undo();
    EXPECT_EQ(set.controlList.size(), 6u);
    for (const auto& record : set.controlList)
        EXPECT_NE(set.previewOf(*record), nullptr);
    set.previewProvider = nullptr;
}
