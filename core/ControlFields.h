#pragma once

#include "ControlRecord.h"

#include <QtGlobal>

#include <variant>
#include <vector>

namespace ovra {

// Every saved field of a record by number: the sixteen of the file table in file order, then
// the lock and the rectangle. Edits are recorded field by field, so an undo step costs what
// it changed, not a copy of the control.
namespace ControlFields {

using Value = std::variant<qint32, QByteArray, Rect>;

constexpr int functionCode = 0;
constexpr int buttonName = 3;
constexpr int scriptText = 4;
constexpr int bitmapName = 5;
constexpr int joystickHorizontalAxis = 6;
constexpr int joystickVerticalAxis = 7;
constexpr int labelText = 8;
constexpr int ledColour = 9;
constexpr int oemCode = 10;
constexpr int hotKeyCode = 11;
constexpr int ledFlashing = 12;
constexpr int ledRedGreen = 13;
constexpr int droFormat = 14;
constexpr int droGroup = 15;
constexpr int locked = 16;
constexpr int rect = 17;
constexpr int count = 18;

Value get(const ControlRecord& record, int field);
void set(ControlRecord& record, int field, const Value& value);

// A set of fields, one bit each by number.
using FieldSet = quint32;
constexpr FieldSet only(int field) {
    return FieldSet(1) << field;
}
static_assert(count <= 32, "every field needs its bit");
// Whether only the rectangle changed: a move or a resize, which changes nothing a control shows
// but where and how large it is drawn.
constexpr bool onlyPlaceChanged(FieldSet fields) {
    return fields == only(rect);
}

struct Change {
    quint32 control;
    int field;
    Value before;
    Value after;
};

// Appends a change for every field in which the two values differ.
void diff(quint32 control, const ControlRecord& before, const ControlRecord& after,
          std::vector<Change>& changes);

} // namespace ControlFields

} // namespace ovra
