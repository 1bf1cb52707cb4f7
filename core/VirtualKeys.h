#pragma once

#include <QtCore/qnamespace.h>
#include <QtGlobal>

#include <optional>

namespace ovra {

// Hot keys are stored for the controller as Windows virtual-key codes in the low byte plus
// these modifier bits.
inline constexpr qint32 hotKeyCtrlBit = 0x8000;
inline constexpr qint32 hotKeyShiftBit = 0x400;
inline constexpr qint32 hotKeyAltBit = 0x800;

// The virtual-key codes that the capture treats specially.
namespace virtualKey {
inline constexpr quint8 returnKey = 0x0D;
inline constexpr quint8 shift = 0x10;
inline constexpr quint8 control = 0x11;
inline constexpr quint8 alt = 0x12;
} // namespace virtualKey

// The virtual-key code of a Qt key, or nothing for a key the table does not know. The code
// names the key, not the character: Shift+1 ('!') is the key 1, as on a US layout. `keypad`
// says whether the event carried Qt::KeypadModifier; keypad keys without a keypad code of
// their own (the navigation keys with Num Lock off) take the code of the main key.
std::optional<quint8> virtualKeyFor(int qtKey, bool keypad);

} // namespace ovra
