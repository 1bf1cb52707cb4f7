#pragma once

#include <QtGlobal>

namespace ovra {

// Record kind codes as the file stores them. 0 and 2 are never produced by the designer.
namespace ControlKind {
constexpr qint32 None = 0;
constexpr qint32 Dro = 1;
constexpr qint32 BitmapPicture = 3;
constexpr qint32 Button = 4;
constexpr qint32 Joystick = 5;
constexpr qint32 Led = 6;
constexpr qint32 Label = 7;
constexpr qint32 BitmapButton = 8;
constexpr qint32 MdiLine = 9;
constexpr qint32 GcodeList = 10;
constexpr qint32 Toolpath = 11;

// The ten kinds the designer draws and edits; any other stored code is kept but not shown.
constexpr bool hasPreview(qint32 kind) {
    return kind == Dro || (kind >= BitmapPicture && kind <= Toolpath);
}

} // namespace ControlKind

} // namespace ovra
