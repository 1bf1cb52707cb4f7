/*
 * Checks ControlRecord, the stored settings of one control, and the helpers around it. A fresh
 * record carries fixed defaults, and copyPropertiesFrom copies every setting except the rectangle.
 * ControlFields maps field numbers onto members, so get, set and diff can read, write and compare
 * a record one field at a time. diff appends one Change per differing field, carrying the control
 * index and both values. Rect's width, area, translation and sizing are checked at the ends of the
 * qint32 range, where they must widen or clamp instead of wrapping.
 */
#include "ControlRecord.h"
#include "ControlFields.h"
#include "ControlKind.h"
#include "Rect.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ovra;

// The text defaults are the literal words shown, not empty strings, and the axes default to 0 and
// 1.
TEST(ControlRecord, DefaultsAreThoseOfANeverEditedControl) {
    const ControlRecord record;
    EXPECT_EQ(record.functionCode, -1);
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.buttonName, "None");
    EXPECT_EQ(record.scriptText, "None");
    EXPECT_EQ(record.bitmapName, "None");
    EXPECT_EQ(record.labelText, "Label");
    EXPECT_EQ(record.droFormat, "%+.4f");
    EXPECT_EQ(record.joystickHorizontalAxis, 0);
    EXPECT_EQ(record.joystickVerticalAxis, 1);
    EXPECT_FALSE(record.locked);
}

TEST(ControlRecord, CopyPropertiesCarriesFieldsButNotPlace) {
    ControlRecord source;
    source.functionCode = 7;
    source.kind = ControlKind::Button;
    source.screenNumber = 3;
    source.buttonName = "Start";
    source.scriptText = "G0 X0";
    source.bitmapName = "a.bmp";
    source.joystickHorizontalAxis = 4;
    source.joystickVerticalAxis = 5;
    source.labelText = "L";
    source.ledColour = 2;
    source.ledFlashing = 1;
    source.ledRedGreen = 1;
    source.oemCode = 99;
    source.hotKeyCode = 0x8053;
    source.droFormat = "%.2f";
    source.droGroup = -4;
    source.locked = true;
    // The only field set here that the copy must not take.
    source.rect = {1, 2, 3, 4};

    ControlRecord copy;
    copy.copyPropertiesFrom(source);
    source.buttonName[0] = 'X'; // copies are independent

    EXPECT_EQ(copy.functionCode, 7);
    EXPECT_EQ(copy.kind, ControlKind::Button);
    EXPECT_EQ(copy.screenNumber, 3);
    EXPECT_EQ(copy.buttonName, "Start");
    EXPECT_EQ(copy.scriptText, "G0 X0");
    EXPECT_EQ(copy.bitmapName, "a.bmp");
    EXPECT_EQ(copy.joystickHorizontalAxis, 4);
    EXPECT_EQ(copy.joystickVerticalAxis, 5);
    EXPECT_EQ(copy.labelText, "L");
    EXPECT_EQ(copy.ledColour, 2);
    EXPECT_EQ(copy.ledFlashing, 1);
    EXPECT_EQ(copy.ledRedGreen, 1);
    EXPECT_EQ(copy.oemCode, 99);
    EXPECT_EQ(copy.hotKeyCode, 0x8053);
    EXPECT_EQ(copy.droFormat, "%.2f");
    EXPECT_EQ(copy.droGroup, -4);
    EXPECT_TRUE(copy.locked);
    // The rectangle stays at the default the copy started with, so copying changes properties
    // only, never position.
    EXPECT_EQ(copy.rect, Rect{});
}

// The field numbers that editors name must reach the member they are named after.
TEST(ControlFields, NamedNumbersReachTheirMembers) {
    // Each member gets a value distinct from the others and from its default, so a field number
    // that reached the wrong member would return the wrong value.
    ControlRecord record;
    record.functionCode = 1;
    record.buttonName = "name";
    record.scriptText = "script";
    record.bitmapName = "bitmap";
    record.joystickHorizontalAxis = 2;
    record.joystickVerticalAxis = 3;
    record.labelText = "label";
    record.ledColour = 4;
    record.oemCode = 5;
    record.hotKeyCode = 6;
    record.ledFlashing = 7;
    record.ledRedGreen = 8;
    record.droFormat = "format";
    record.droGroup = 9;
    using V = ControlFields::Value;
    // Numbers are compared as qint32 and texts as QByteArray inside ControlFields::Value, so right
    // contents in the wrong alternative also fail.
    const std::pair<int, V> cases[] = {
        {ControlFields::functionCode, V(qint32(1))},
        {ControlFields::buttonName, V(QByteArray("name"))},
        {ControlFields::scriptText, V(QByteArray("script"))},
        {ControlFields::bitmapName, V(QByteArray("bitmap"))},
        {ControlFields::joystickHorizontalAxis, V(qint32(2))},
        {ControlFields::joystickVerticalAxis, V(qint32(3))},
        {ControlFields::labelText, V(QByteArray("label"))},
        {ControlFields::ledColour, V(qint32(4))},
        {ControlFields::oemCode, V(qint32(5))},
        {ControlFields::hotKeyCode, V(qint32(6))},
        {ControlFields::ledFlashing, V(qint32(7))},
        {ControlFields::ledRedGreen, V(qint32(8))},
        {ControlFields::droFormat, V(QByteArray("format"))},
        {ControlFields::droGroup, V(qint32(9))},
    };
    for (const auto& [field, expected] : cases)
        EXPECT_EQ(ControlFields::get(record, field), expected) << "field " << field;
}

// An edit records every field that differs, and only those, with both values.
TEST(ControlFields, DiffNamesEachChangedFieldAlone) {
    ControlRecord before;
    before.buttonName = "name";
    before.rect = Rect{1, 2, 3, 4};
    // Builds a value sure to differ from the current one. A number flips between 0 and 1, and a
    // text gains an 'x', so "name" becomes "namex". Anything else is taken as a Rect and moved one
    // right, so {1, 2, 3, 4} becomes {2, 2, 4, 4}.
    const auto changedValue = [&](int field) -> ControlFields::Value {
        const ControlFields::Value value = ControlFields::get(before, field);
        if (const auto* number = std::get_if<qint32>(&value))
            return qint32(*number == 0 ? 1 : 0);
        if (const auto* text = std::get_if<QByteArray>(&value))
            return *text + "x";
        return std::get<Rect>(value).translated(1, 0);
    };
    // Walks every field number from 0 to count - 1, so a field the diff skipped, or reported under
    // another number, fails here.
    for (int field = 0; field < ControlFields::count; ++field) {
        ControlRecord after = before;
        ControlFields::set(after, field, changedValue(field));
        std::vector<ControlFields::Change> changes;
        // The index 7 is only passed through, and each change must carry it back unchanged.
        ControlFields::diff(7, before, after, changes);
        ASSERT_EQ(changes.size(), 1u) << "field " << field;
        EXPECT_EQ(changes[0].control, 7u);
        EXPECT_EQ(changes[0].field, field);
        EXPECT_EQ(changes[0].before, ControlFields::get(before, field)) << "field " << field;
        EXPECT_EQ(changes[0].after, changedValue(field)) << "field " << field;
    }
    std::vector<ControlFields::Change> none;
    // An unchanged copy must produce no changes at all.
    ControlFields::diff(7, before, ControlRecord(before), none);
    EXPECT_TRUE(none.empty());
}

TEST(Rect, ArithmeticOnExtremeRectanglesDoesNotOverflow) {
    constexpr qint32 lo = std::numeric_limits<qint32>::min();
    constexpr qint32 hi = std::numeric_limits<qint32>::max();
    const Rect huge{lo, lo, hi, hi};
    // Width is taken in 64 bits: hi - lo is 4,294,967,295, which does not fit in qint32.
    EXPECT_EQ(huge.width(), qint64(hi) - lo);
    // The true area, about 1.8e19, exceeds qint64, so it saturates at the largest value. With left
    // and right swapped the area is negative and saturates at the smallest.
    EXPECT_EQ(huge.area(), std::numeric_limits<qint64>::max());
    EXPECT_EQ((Rect{hi, lo, lo, hi}).area(), std::numeric_limits<qint64>::min());
    EXPECT_EQ((Rect{0, 0, 1000, 1000}).area(), 1000000);
    // Translation clamps at the end of qint32: hi - 5 + 100 would overflow, so left stops at hi
    // and right stays there.
    EXPECT_EQ((Rect{hi - 5, 0, hi, 10}).translated(100, 0), (Rect{hi, 0, hi, 10}));
    // fromSize takes right as left plus width, clamped, so hi - 1 + 50 ends at hi.
    EXPECT_EQ(Rect::fromSize(hi - 1, 0, 50, 5), (Rect{hi - 1, 0, hi, 5}));
    // Equal left and right mean no width, which counts as empty whatever the height.
    EXPECT_TRUE((Rect{5, 5, 5, 9}).isEmpty());
    // normalized swaps reversed sides so that left <= right and top <= bottom.
    EXPECT_EQ((Rect{10, 20, 0, 5}).normalized(), (Rect{0, 5, 10, 20}));
}
