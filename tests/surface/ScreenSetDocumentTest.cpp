// The document is the one writer of controls and colours: each change is one step that undo
// takes back exactly, and a change that changes nothing is no step at all.
#include "ScreenEditorFixture.h"

#include <QSignalSpy>

#include <map>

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

// A difference may name a control's fields apart, as one made field by field does: each control
// is announced once, in the order first named, with every field that changed.
TEST_F(Documenting, EachChangedControlIsAnnouncedOnce) {
    const ControlRecord& a = add({0, 0, 10, 10});
    const ControlRecord& b = add({20, 0, 30, 10});
    ControlEdit edit;
    edit.changes = {{idOf(b), ControlFields::labelText, QByteArray("Label"), QByteArray("B")},
                    {idOf(a), ControlFields::labelText, QByteArray("Label"), QByteArray("A")},
                    {idOf(b), ControlFields::rect, b.rect, Rect{20, 5, 30, 15}}};
    QSignalSpy changed(&document, &ScreenSetDocument::controlsChanged);
    document.push(QStringLiteral("edit"), edit);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<std::vector<ControlId>>(),
              (std::vector<ControlId>{idOf(b), idOf(a)}));
    EXPECT_EQ(changed.at(0).at(1).value<ControlFields::FieldSet>(),
              ControlFields::only(ControlFields::labelText) |
                  ControlFields::only(ControlFields::rect));
    EXPECT_EQ(b.labelText, "B");
    EXPECT_EQ(b.rect, (Rect{20, 5, 30, 15}));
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

// After every kind of step and its undo, each place of the list answers with the id of the
// control standing there, and that id finds the same control.
TEST_F(Documenting, IdsStayWithTheirControlsThroughEveryKindOfStep) {
    for (int i = 0; i < 5; ++i)
        add({i * 20, 0, i * 20 + 10, 10});
    std::map<qint32, ControlId> idByLeft;
    for (std::size_t i = 0; i < document.size(); ++i)
        idByLeft[document.at(i).rect.left] = document.idAt(i);
    const auto idAtPlace = [&](std::size_t i) { return document.idAt(i); };
    struct Step {
        const char* name;
        std::function<void()> edit;
    };
    const std::vector<Step> steps = {
        {"reversed",
         [&] {
             std::vector<ControlId> order;
             for (std::size_t i = document.size(); i-- > 0;)
                 order.push_back(idAtPlace(i));
             document.reorderControls(QStringLiteral("order"), order);
         }},
        {"the second and fourth removed",
         [&] {
             document.removeControls(QStringLiteral("remove"), {idAtPlace(1), idAtPlace(3)});
         }},
        {"one appended",
         [&] {
             ControlRecord record;
             record.rect = {500, 0, 510, 10};
             document.appendControls(QStringLiteral("add"), {{document.newId(), record}});
         }},
        {"moved",
         [&] {
             change(document.at(0), [](ControlRecord& r) { r.rect = r.rect.translated(0, 5); });
         }},
    };
    for (const Step& step : steps) {
        step.edit();
        for (const bool undone : {true, false}) {
            SCOPED_TRACE(std::string(step.name) + (undone ? ", undone" : ", redone"));
            undone ? document.undoStack().undo() : document.undoStack().redo();
            for (std::size_t i = 0; i < document.size(); ++i) {
                const ControlRecord& record = document.at(i);
                EXPECT_EQ(document.find(document.idAt(i)), &record) << "place " << i;
                EXPECT_EQ(document.idOf(record), document.idAt(i)) << "place " << i;
                if (const auto known = idByLeft.find(record.rect.left); known != idByLeft.end()) {
                    EXPECT_EQ(document.idAt(i), known->second) << "place " << i;
                }
            }
        }
    }
}

// A set read afresh gives its controls new ids: an id kept from the old set finds nothing, and
// a record that is not the set's has no id.
TEST_F(Documenting, IdsOfASetReplacedFindNothing) {
    const ControlId old = idOf(add({0, 0, 10, 10}));
    ControlList fresh;
    fresh.push_back(makeRecord());
    fresh.push_back(makeRecord());
    document.replaceAll(std::move(fresh));
    EXPECT_EQ(document.find(old), nullptr);
    const ControlId first = document.idAt(0);
    const ControlId second = document.idAt(1);
    EXPECT_NE(first, old);
    EXPECT_NE(second, old);
    EXPECT_NE(first, second);
    EXPECT_EQ(document.find(first), &document.at(0));
    EXPECT_EQ(document.find(second), &document.at(1));
    const ControlRecord stranger;
    EXPECT_EQ(document.idOf(stranger), 0u);
    EXPECT_EQ(document.find(0), nullptr);
}
