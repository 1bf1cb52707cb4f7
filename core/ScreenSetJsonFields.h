#pragma once

#include "ControlRecord.h"

#include <array>
#include <limits>

namespace ovra {

// The saved fields of a record in file order, as the JSON form names them. The rectangle and
// the lock have JSON types of their own and are handled beside this table. An integer's range
// is what its place in the file holds, so a packed value always reads back unchanged.
struct JsonField {
    const char* name;
    qint32 ControlRecord::*integer;
    QByteArray ControlRecord::*text;
    qint32 minimum = std::numeric_limits<qint32>::min();
    qint32 maximum = std::numeric_limits<qint32>::max();
};

// Known when compiling, so that code walking it for every record can be unrolled.
inline constexpr std::array<JsonField, 16> jsonFields{{
    {"functionCode", &ControlRecord::functionCode, nullptr},
    {"kind", &ControlRecord::kind, nullptr},
    {"screenNumber", &ControlRecord::screenNumber, nullptr},
    {"buttonName", nullptr, &ControlRecord::buttonName},
    {"scriptText", nullptr, &ControlRecord::scriptText},
    {"bitmapName", nullptr, &ControlRecord::bitmapName},
    {"joystickHorizontalAxis", &ControlRecord::joystickHorizontalAxis, nullptr},
    {"joystickVerticalAxis", &ControlRecord::joystickVerticalAxis, nullptr},
    {"labelText", nullptr, &ControlRecord::labelText},
    {"ledColour", &ControlRecord::ledColour, nullptr},
    {"oemCode", &ControlRecord::oemCode, nullptr},
    {"hotKeyCode", &ControlRecord::hotKeyCode, nullptr},
    {"ledFlashing", &ControlRecord::ledFlashing, nullptr},
    {"ledRedGreen", &ControlRecord::ledRedGreen, nullptr},
    {"droFormat", nullptr, &ControlRecord::droFormat},
    {"droGroup", &ControlRecord::droGroup, nullptr, std::numeric_limits<qint16>::min(),
     std::numeric_limits<qint16>::max()},
}};

} // namespace ovra
