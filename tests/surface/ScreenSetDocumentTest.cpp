// The document is the one writer of controls and colours: each change is one step that undo
// takes back exactly, and a change that changes nothing is no step at all.
#include "ScreenEditorFixture.h"

#include <QSignalSpy>

using namespace ovra;
using ovra::test::ScreenEditorFixture;

class Documenting : public ScreenEditorFixture {};

TEST_F(Documenting, ColoursAreOneStepAndUndoBringsThemBack) {
    QSignalSpy changed(&document, &ScreenSetDocument::coloursChanged);
    const ScreenColours opened = document.colours();
    ScreenColours dark = opened;
    dark.setValue(ScreenColour::screenBackground, 0);
    EXPECT_FALSE(document.changeColours(QStringLiteral("colours"), opened)) << "the same colours";
    EXPECT_EQ(document.undoStack().count(), 0);
    ASSERT_TRUE(document.changeColours(QStringLiteral("colours"), dark));
    EXPECT_EQ(document.colours(), dark);
    document.undoStack().undo();
    EXPECT_EQ(document.colours(), opened);
    document.undoStack().redo();
    EXPECT_EQ(document.colours(), dark);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(Documenting, AChangeThatChangesNothingIsNoStep) {
    const ControlRecord& a = add({0, 0, 10, 10});
    const int steps = document.undoStack().count();
    change(a, [](ControlRecord& value) { value.rect = {0, 0, 10, 10}; });
    EXPECT_EQ(document.undoStack().count(), steps);
    EXPECT_FALSE(document.removeControls(QStringLiteral("remove"), {9999}));
    EXPECT_FALSE(document.reorderControls(QStringLiteral("order"), {idOf(a)}));
    EXPECT_EQ(document.undoStack().count(), steps);
}

TEST_F(Documenting, OnlyTheChangedFieldsAreRecorded) {
    const ControlRecord& a = add({0, 0, 10, 10});
    const ControlRecord& b = add({20, 0, 30, 10});
    QSignalSpy changed(&document, &ScreenSetDocument::controlsChanged);
    document.changeControls(QStringLiteral("move"), {idOf(a), idOf(b)},
                            [](std::vector<ControlRecord>& values) {
                                values[1].rect = values[1].rect.translated(5, 0);
                            });
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<std::vector<ControlId>>(), std::vector<ControlId>{idOf(b)})
        << "an untouched control is not announced";
    EXPECT_EQ(b.rect, (Rect{25, 0, 35, 10}));
    document.undoStack().undo();
    EXPECT_EQ(b.rect, (Rect{20, 0, 30, 10}));
}

TEST_F(Documenting, ReplacingEverythingStartsAFreshHistory) {
    add({0, 0, 10, 10});
    ScreenColours light;
    light.setValue(ScreenColour::screenBackground, 0xffffff);
    document.replaceAll({}, light);
    EXPECT_EQ(document.size(), 0u);
    EXPECT_EQ(document.colours(), light);
    EXPECT_EQ(document.undoStack().count(), 0);
}

// Removing any mix of places and undoing puts every control back where it stood, ids and all.
TEST_F(Documenting, UndoOfARemovalPutsEachControlBackInItsPlace) {
    const std::vector<std::vector<std::size_t>> removals = {
        {0}, {5}, {0, 5}, {1, 3}, {0, 1, 2}, {3, 4, 5}, {0, 2, 4}, {0, 1, 2, 3, 4, 5}};
    for (int i = 0; i < 6; ++i)
        add({i * 20, 0, i * 20 + 10, 10});
    std::vector<ControlId> before;
    for (std::size_t i = 0; i < document.size(); ++i)
        before.push_back(document.idAt(i));
    for (const auto& places : removals) {
        std::vector<ControlId> doomed;
        for (const std::size_t place : places)
            doomed.push_back(before[place]);
        ASSERT_TRUE(document.removeControls(QStringLiteral("remove"), doomed));
        ASSERT_EQ(document.size(), before.size() - places.size());
        document.undoStack().undo();
        std::vector<ControlId> after;
        std::vector<qint32> lefts;
        for (std::size_t i = 0; i < document.size(); ++i) {
            after.push_back(document.idAt(i));
            lefts.push_back(document.at(i).rect.left);
        }
        EXPECT_EQ(after, before) << places.size() << " removed";
        EXPECT_EQ(lefts, (std::vector<qint32>{0, 20, 40, 60, 80, 100}));
        document.undoStack().redo();
        EXPECT_EQ(document.size(), before.size() - places.size());
        document.undoStack().undo();
    }
}
