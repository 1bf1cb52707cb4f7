#pragma once

#include "ControlKind.h"
#include "ControlSet.h"
#include "FakePreviews.h"

#include <gtest/gtest.h>

namespace ovra::test {

// A control set with fake previews; controls are added by rectangle.
class ControlSetFixture : public testing::Test {
protected:
    ControlSet set;
    FakePreviews previews;

    ControlRecord& add(const Rect& rect, qint32 screen = 1, qint32 kind = ControlKind::Dro) {
        auto record = std::make_unique<ControlRecord>();
        record->screenNumber = screen;
        auto preview =
            previews.createPreview(*record, Placement::factoryCodeForKind(kind), false, rect);
        ControlRecord& added = set.append(std::move(record));
        preview->setVisible(set.isVisibleOnCurrentScreen(added));
        set.attachPreview(added, std::move(preview));
        return added;
    }

    ControlSet::Click plainClick(const QPoint& point) { return set.clickAt(point, 0, true); }
    ControlSet::Click ctrlClick(const QPoint& point) {
        return set.clickAt(point, ControlSet::controlKeyFlag, true);
    }
    ControlSet::Click shiftClick(const QPoint& point) {
        return set.clickAt(point, ControlSet::shiftKeyFlag, true);
    }
    void select(std::initializer_list<ControlRecord*> records) {
        set.clearSelection();
        for (ControlRecord* record : records)
            set.addToSelection(record);
    }
    // Checks the selection invariants after every operation that touches it.
    void expectInvariants() const {
        if (const ControlRecord* marked = set.selection.marked()) {
            EXPECT_EQ(set.selection.members().back(), marked);
        }
        for (const ControlRecord* member : set.selection.members()) {
            EXPECT_FALSE(member->locked);
            EXPECT_TRUE(set.isSelected(member));
        }
        std::size_t selected = 0;
        for (const auto& record : set.controlList)
            selected += set.isSelected(record.get()) ? 1 : 0;
        EXPECT_EQ(selected, set.selection.size()) << "every member is one control of the set";
    }
    static std::vector<qint32> lefts(const std::vector<ControlRecord*>& records) {
        std::vector<qint32> values;
        for (const ControlRecord* record : records)
            values.push_back(record->rect.left);
        return values;
    }
};

} // namespace ovra::test
