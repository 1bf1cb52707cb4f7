/*
 * Table-driven checks of virtualKeyFor, which takes a Qt key code and a keypad flag and returns an
 * optional one-byte virtual-key code. Each KeyCase row goes through the single parameterized test,
 * which compares the whole optional, so a row expecting std::nullopt fails if any code comes back.
 * The suites group rows by key family. Several rows pin that different Qt keys from one physical
 * key share a code, such as shifted punctuation, Backtab and SysReq. The keypad flag changes the
 * code only for digits and operators.
 */
#include "VirtualKeys.h"
#include "CaseName.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

// One table row; what serves both as the printed label on failure and as the text the suites hand
// to NameFromWhat.
struct KeyCase {
    const char* what;
    // Kept as a plain int rather than a Qt::Key so the Unmapped suite can pass raw values such as
    // 0 and 'a'.
    int qtKey;
    bool keypad;
    std::optional<quint8> code; // the published virtual-key value, nothing if unmapped
};

// GoogleTest finds this overload by argument-dependent lookup in the same anonymous namespace, so
// a failing row prints its label, e.g. "Keypad 7", instead of the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.what;
}

constexpr bool onMain = false;
constexpr bool onPad = true;

} // namespace

// Carries no state; it exists only to bind KeyCase as the parameter type.
class VirtualKeyOf : public testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyOf, IsThePublishedValue) {
    EXPECT_EQ(virtualKeyFor(GetParam().qtKey, GetParam().keypad), GetParam().code);
}

// Each code equals the ASCII value of the uppercase letter: Key_A gives 0x41 and Key_Z gives 0x5A,
// with M, S and X sampled between the ends.
INSTANTIATE_TEST_SUITE_P(Letters, VirtualKeyOf,
                         testing::Values(KeyCase{"A", Qt::Key_A, onMain, 0x41},
                                         KeyCase{"M", Qt::Key_M, onMain, 0x4D},
                                         KeyCase{"S", Qt::Key_S, onMain, 0x53},
                                         KeyCase{"X", Qt::Key_X, onMain, 0x58},
                                         KeyCase{"Z", Qt::Key_Z, onMain, 0x5A}),
                         ovra::test::NameFromWhat());

// Digits run 0x30 to 0x39. F1 to F24 are consecutive from 0x70, so F13 is 0x70 + 12 = 0x7C and F24
// is 0x70 + 23 = 0x87. F25 lies past that run and must come back empty, which pins the upper
// bound.
INSTANTIATE_TEST_SUITE_P(DigitsAndFunctionKeys, VirtualKeyOf,
                         testing::Values(KeyCase{"0", Qt::Key_0, onMain, 0x30},
                                         KeyCase{"5", Qt::Key_5, onMain, 0x35},
                                         KeyCase{"9", Qt::Key_9, onMain, 0x39},
                                         KeyCase{"F1", Qt::Key_F1, onMain, 0x70},
                                         KeyCase{"F5", Qt::Key_F5, onMain, 0x74},
                                         KeyCase{"F12", Qt::Key_F12, onMain, 0x7B},
                                         KeyCase{"F13", Qt::Key_F13, onMain, 0x7C},
                                         KeyCase{"F24", Qt::Key_F24, onMain, 0x87},
                                         KeyCase{"F25", Qt::Key_F25, onMain, std::nullopt}),
                         ovra::test::NameFromWhat());

// Pairs that Qt reports as different keys collapse onto one code: Return and Enter both give 0x0D,
// Backtab gives Tab's 0x09, and SysReq gives Print's 0x2C.
INSTANTIATE_TEST_SUITE_P(NavigationAndEditing, VirtualKeyOf,
                         testing::Values(KeyCase{"Left", Qt::Key_Left, onMain, 0x25},
                                         KeyCase{"Up", Qt::Key_Up, onMain, 0x26},
                                         KeyCase{"Right", Qt::Key_Right, onMain, 0x27},
                                         KeyCase{"Down", Qt::Key_Down, onMain, 0x28},
                                         KeyCase{"Insert", Qt::Key_Insert, onMain, 0x2D},
                                         KeyCase{"Delete", Qt::Key_Delete, onMain, 0x2E},
                                         KeyCase{"Home", Qt::Key_Home, onMain, 0x24},
                                         KeyCase{"End", Qt::Key_End, onMain, 0x23},
                                         KeyCase{"Page up", Qt::Key_PageUp, onMain, 0x21},
                                         KeyCase{"Page down", Qt::Key_PageDown, onMain, 0x22},
                                         KeyCase{"Return", Qt::Key_Return, onMain, 0x0D},
                                         KeyCase{"Enter", Qt::Key_Enter, onMain, 0x0D},
                                         KeyCase{"Escape", Qt::Key_Escape, onMain, 0x1B},
                                         KeyCase{"Tab", Qt::Key_Tab, onMain, 0x09},
                                         KeyCase{"Shift Tab", Qt::Key_Backtab, onMain, 0x09},
                                         KeyCase{"Backspace", Qt::Key_Backspace, onMain, 0x08},
                                         KeyCase{"Space", Qt::Key_Space, onMain, 0x20},
                                         KeyCase{"Pause", Qt::Key_Pause, onMain, 0x13},
                                         KeyCase{"Caps lock", Qt::Key_CapsLock, onMain, 0x14},
                                         KeyCase{"Num lock", Qt::Key_NumLock, onMain, 0x90},
                                         KeyCase{"Scroll lock", Qt::Key_ScrollLock, onMain, 0x91},
                                         KeyCase{"Print", Qt::Key_Print, onMain, 0x2C},
                                         KeyCase{"Alt Print", Qt::Key_SysReq, onMain, 0x2C}),
                         ovra::test::NameFromWhat());

// Meta has no code in this mapping, unlike the other three modifiers.
INSTANTIATE_TEST_SUITE_P(Modifiers, VirtualKeyOf,
                         testing::Values(KeyCase{"Shift", Qt::Key_Shift, onMain, 0x10},
                                         KeyCase{"Control", Qt::Key_Control, onMain, 0x11},
                                         KeyCase{"Alt", Qt::Key_Alt, onMain, 0x12},
                                         KeyCase{"Meta", Qt::Key_Meta, onMain, std::nullopt}),
                         ovra::test::NameFromWhat());

// With the keypad flag, digits map to 0x60 plus the digit, so Key_7 gives 0x67. The operators land
// in 0x6A to 0x6F, and Period and Comma both give 0x6E. Enter keeps its main-board 0x0D.
INSTANTIATE_TEST_SUITE_P(Keypad, VirtualKeyOf,
                         testing::Values(KeyCase{"Keypad 0", Qt::Key_0, onPad, 0x60},
                                         KeyCase{"Keypad 7", Qt::Key_7, onPad, 0x67},
                                         KeyCase{"Keypad 9", Qt::Key_9, onPad, 0x69},
                                         KeyCase{"Keypad times", Qt::Key_Asterisk, onPad, 0x6A},
                                         KeyCase{"Keypad plus", Qt::Key_Plus, onPad, 0x6B},
                                         KeyCase{"Keypad minus", Qt::Key_Minus, onPad, 0x6D},
                                         KeyCase{"Keypad point", Qt::Key_Period, onPad, 0x6E},
                                         KeyCase{"Keypad comma point", Qt::Key_Comma, onPad, 0x6E},
                                         KeyCase{"Keypad divide", Qt::Key_Slash, onPad, 0x6F},
                                         KeyCase{"Keypad enter", Qt::Key_Enter, onPad, 0x0D},
                                         // Num Lock off: the keypad sends the navigation keys.
                                         KeyCase{"Keypad home", Qt::Key_Home, onPad, 0x24},
                                         KeyCase{"Keypad left", Qt::Key_Left, onPad, 0x25},
                                         KeyCase{"Keypad clear", Qt::Key_Clear, onPad, 0x0C},
                                         KeyCase{"Keypad delete", Qt::Key_Delete, onPad, 0x2E}),
                         ovra::test::NameFromWhat());

// Each adjacent pair of rows gives one code to both characters, so the shifted character resolves
// to the same code as its unshifted partner; Colon and Semicolon both give 0xBA.
INSTANTIATE_TEST_SUITE_P(Punctuation, VirtualKeyOf,
                         testing::Values(KeyCase{"Semicolon", Qt::Key_Semicolon, onMain, 0xBA},
                                         KeyCase{"Colon", Qt::Key_Colon, onMain, 0xBA},
                                         KeyCase{"Equal", Qt::Key_Equal, onMain, 0xBB},
                                         KeyCase{"Plus", Qt::Key_Plus, onMain, 0xBB},
                                         KeyCase{"Comma", Qt::Key_Comma, onMain, 0xBC},
                                         KeyCase{"Less", Qt::Key_Less, onMain, 0xBC},
                                         KeyCase{"Minus", Qt::Key_Minus, onMain, 0xBD},
                                         KeyCase{"Underscore", Qt::Key_Underscore, onMain, 0xBD},
                                         KeyCase{"Period", Qt::Key_Period, onMain, 0xBE},
                                         KeyCase{"Greater", Qt::Key_Greater, onMain, 0xBE},
                                         KeyCase{"Slash", Qt::Key_Slash, onMain, 0xBF},
                                         KeyCase{"Question", Qt::Key_Question, onMain, 0xBF},
                                         KeyCase{"Grave", Qt::Key_QuoteLeft, onMain, 0xC0},
                                         KeyCase{"Tilde", Qt::Key_AsciiTilde, onMain, 0xC0},
                                         KeyCase{"Left bracket", Qt::Key_BracketLeft, onMain, 0xDB},
                                         KeyCase{"Left brace", Qt::Key_BraceLeft, onMain, 0xDB},
                                         KeyCase{"Backslash", Qt::Key_Backslash, onMain, 0xDC},
                                         KeyCase{"Bar", Qt::Key_Bar, onMain, 0xDC},
                                         KeyCase{"Right bracket", Qt::Key_BracketRight, onMain,
                                                 0xDD},
                                         KeyCase{"Right brace", Qt::Key_BraceRight, onMain, 0xDD},
                                         KeyCase{"Apostrophe", Qt::Key_Apostrophe, onMain, 0xDE},
                                         KeyCase{"Double quote", Qt::Key_QuoteDbl, onMain, 0xDE}),
                         ovra::test::NameFromWhat());

// Shifted digit characters resolve to the digit codes of the Digits suite: Exclam gives 0x31 like
// Key_1, ParenLeft gives 0x39 and ParenRight gives 0x30.
INSTANTIATE_TEST_SUITE_P(ShiftedDigits, VirtualKeyOf,
                         testing::Values(KeyCase{"Exclam", Qt::Key_Exclam, onMain, 0x31},
                                         KeyCase{"At", Qt::Key_At, onMain, 0x32},
                                         KeyCase{"Number sign", Qt::Key_NumberSign, onMain, 0x33},
                                         KeyCase{"Dollar", Qt::Key_Dollar, onMain, 0x34},
                                         KeyCase{"Percent", Qt::Key_Percent, onMain, 0x35},
                                         KeyCase{"Circumflex", Qt::Key_AsciiCircum, onMain, 0x36},
                                         KeyCase{"Ampersand", Qt::Key_Ampersand, onMain, 0x37},
                                         KeyCase{"Asterisk", Qt::Key_Asterisk, onMain, 0x38},
                                         KeyCase{"Paren left", Qt::Key_ParenLeft, onMain, 0x39},
                                         KeyCase{"Paren right", Qt::Key_ParenRight, onMain, 0x30}),
                         ovra::test::NameFromWhat());

// Setting the keypad flag does not create a mapping for VolumeUp. A lowercase 'a' (0x61) is not
// Qt::Key_A (0x41), so it gets nothing even though uppercase letters map. Key_Adiaeresis, a letter
// outside ASCII, is unmapped too.
INSTANTIATE_TEST_SUITE_P(
    Unmapped, VirtualKeyOf,
    testing::Values(KeyCase{"Unknown", Qt::Key_unknown, onMain, std::nullopt},
                    KeyCase{"Zero", 0, onMain, std::nullopt},
                    KeyCase{"Volume up", Qt::Key_VolumeUp, onMain, std::nullopt},
                    KeyCase{"Keypad volume up", Qt::Key_VolumeUp, onPad, std::nullopt},
                    KeyCase{"Latin small a", 'a', onMain, std::nullopt},
                    KeyCase{"Ae", Qt::Key_Adiaeresis, onMain, std::nullopt}),
    ovra::test::NameFromWhat());
