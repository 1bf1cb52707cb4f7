/*
 * Maps Qt key codes to Windows virtual-key codes through one constant table of runs, searched in
 * order by a linear scan. A run covers consecutive Qt keys whose codes are also consecutive, so a
 * key's code is the run's first code plus the key's distance from the run's first key. Keypad and
 * main entries share the table and are told apart by a flag. The public lookup tries the keypad
 * entries first and falls back to the main ones.
 */
#include "VirtualKeys.h"

#include <array>

namespace ovra {

namespace {

// A run of consecutive Qt keys that maps onto consecutive virtual-key codes; most runs are a
// single key.
struct KeyRun {
    // First and last Qt key of the run, both included; a key outside them belongs to another run.
    int firstQtKey;
    int lastQtKey;
    bool keypad;
    // Code of firstQtKey; Key_C in the letter run gives 0x41 + (Key_C - Key_A) = 0x41 + 2 = 0x43.
    quint8 firstCode;
};

constexpr KeyRun single(int qtKey, quint8 code) {
    return {qtKey, qtKey, false, code};
}

// A one-key keypad entry, found only when the event carried the keypad modifier.
constexpr KeyRun keypadKey(int qtKey, quint8 code) {
    return {qtKey, qtKey, true, code};
}

constexpr std::array keyTable{
    KeyRun{Qt::Key_A, Qt::Key_Z, false, 0x41},
    KeyRun{Qt::Key_0, Qt::Key_9, false, 0x30},
    KeyRun{Qt::Key_F1, Qt::Key_F24, false, 0x70},

    single(Qt::Key_Backspace, 0x08),
    single(Qt::Key_Tab, 0x09),
    single(Qt::Key_Backtab, 0x09), // Shift+Tab arrives as its own Qt key
    single(Qt::Key_Clear, 0x0C),
    single(Qt::Key_Return, 0x0D),
    single(Qt::Key_Enter, 0x0D),
    single(Qt::Key_Shift, 0x10),
    single(Qt::Key_Control, 0x11),
    single(Qt::Key_Alt, 0x12),
    single(Qt::Key_Pause, 0x13),
    single(Qt::Key_CapsLock, 0x14),
    single(Qt::Key_Escape, 0x1B),
    single(Qt::Key_Space, 0x20),
    single(Qt::Key_PageUp, 0x21),
    single(Qt::Key_PageDown, 0x22),
    single(Qt::Key_End, 0x23),
    single(Qt::Key_Home, 0x24),
    single(Qt::Key_Left, 0x25),
    single(Qt::Key_Up, 0x26),
    single(Qt::Key_Right, 0x27),
    single(Qt::Key_Down, 0x28),
    single(Qt::Key_Print, 0x2C),
    single(Qt::Key_SysReq, 0x2C), // Alt+Print
    single(Qt::Key_Insert, 0x2D),
    single(Qt::Key_Delete, 0x2E),
    single(Qt::Key_NumLock, 0x90),
    single(Qt::Key_ScrollLock, 0x91),

    // Shifted digits of a US layout name the digit's key.
    single(Qt::Key_ParenRight, 0x30),
    single(Qt::Key_Exclam, 0x31),
    single(Qt::Key_At, 0x32),
    single(Qt::Key_NumberSign, 0x33),
    single(Qt::Key_Dollar, 0x34),
    single(Qt::Key_Percent, 0x35),
    single(Qt::Key_AsciiCircum, 0x36),
    single(Qt::Key_Ampersand, 0x37),
    single(Qt::Key_Asterisk, 0x38),
    single(Qt::Key_ParenLeft, 0x39),

    // The punctuation keys of a US layout, plain and shifted.
    single(Qt::Key_Semicolon, 0xBA),
    single(Qt::Key_Colon, 0xBA),
    single(Qt::Key_Equal, 0xBB),
    single(Qt::Key_Plus, 0xBB),
    single(Qt::Key_Comma, 0xBC),
    single(Qt::Key_Less, 0xBC),
    single(Qt::Key_Minus, 0xBD),
    single(Qt::Key_Underscore, 0xBD),
    single(Qt::Key_Period, 0xBE),
    single(Qt::Key_Greater, 0xBE),
    single(Qt::Key_Slash, 0xBF),
    single(Qt::Key_Question, 0xBF),
    single(Qt::Key_QuoteLeft, 0xC0),
    single(Qt::Key_AsciiTilde, 0xC0),
    single(Qt::Key_BracketLeft, 0xDB),
    single(Qt::Key_BraceLeft, 0xDB),
    single(Qt::Key_Backslash, 0xDC),
    single(Qt::Key_Bar, 0xDC),
    single(Qt::Key_BracketRight, 0xDD),
    single(Qt::Key_BraceRight, 0xDD),
    single(Qt::Key_Apostrophe, 0xDE),
    single(Qt::Key_QuoteDbl, 0xDE),

    // The numeric keypad has codes of its own.
    KeyRun{Qt::Key_0, Qt::Key_9, true, 0x60},
    keypadKey(Qt::Key_Asterisk, 0x6A),
    keypadKey(Qt::Key_Plus, 0x6B),
    keypadKey(Qt::Key_Minus, 0x6D),
    keypadKey(Qt::Key_Period, 0x6E),
    keypadKey(Qt::Key_Comma, 0x6E), // the decimal key where the locale writes a comma
    keypadKey(Qt::Key_Slash, 0x6F),
    keypadKey(Qt::Key_Enter, 0x0D),
};

std::optional<quint8> lookUp(int qtKey, bool keypad) {
    for (const KeyRun& run : keyTable) {
        // Only runs of the asked kind count, and the first match in table order wins; keypad Key_7
        // gives 0x60 + 7 = 0x67.
        if (run.keypad == keypad && qtKey >= run.firstQtKey && qtKey <= run.lastQtKey)
            return quint8(run.firstCode + (qtKey - run.firstQtKey));
    }
    return std::nullopt;
}

} // namespace

std::optional<quint8> virtualKeyFor(int qtKey, bool keypad) {
    // A keypad key with a code of its own, such as keypad Key_Plus (0x6B), is answered here;
    // keypad Home has none, so it falls through and gets 0x24 like the main Home key.
    if (keypad) {
        if (const std::optional<quint8> code = lookUp(qtKey, true))
            return code;
    }
    // This is also the only lookup for keys without the keypad flag; a key in neither part of the
    // table yields nothing.
    return lookUp(qtKey, false);
}

} // namespace ovra
