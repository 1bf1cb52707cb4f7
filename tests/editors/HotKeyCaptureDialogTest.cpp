/*
 * Drives the hot key capture dialog with synthetic key events and checks the code it captures,
 * when it closes, and what becomes of the modifier state it shares with later captures. Every
 * dialog is built on the one HotKeyCaptureState the fixture owns and is shown without running an
 * event loop, so each test sends events straight to it or to other widgets and checks the result
 * at once. Two parameterised suites cover key sequences and the four ways a capture can end. The
 * other tests cover the close box, keys aimed at other widgets, application shortcuts, a code
 * handed over directly and the static capture() entry point.
 */
#include "HotKeyCaptureDialog.h"
#include "CaseName.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace ovra;

namespace {

// One synthetic key event: press or release, the key, and the modifiers held with it.
struct KeyStep {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
};

KeyStep press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {QEvent::KeyPress, key, modifiers};
}

KeyStep release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {QEvent::KeyRelease, key, modifiers};
}

// sendEvent delivers synchronously, bypassing focus and the window system, so the receiver and any
// application event filter have handled the event when send returns.
void send(QObject* target, const KeyStep& step) {
    QKeyEvent event(step.type, step.key, step.modifiers);
    QCoreApplication::sendEvent(target, &event);
}

constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

} // namespace

// The fixture's state outlives each dialog, which is how modifiers held in one capture reach the
// next.
class HotKeyCapture : public testing::Test {
protected:
    // Shown but not executed, so the test drives it with events; the caller owns it and it is
    // destroyed at the end of its scope.
    std::unique_ptr<HotKeyCaptureDialog> openCapture() {
        auto dialog = std::make_unique<HotKeyCaptureDialog>(state);
        dialog->show();
        return dialog;
    }
    // Ended by the dialog itself with OK: hidden and Accepted. The close box also hides it, but
    // leaves the result Rejected, as the close box test shows.
    bool endedWithOk(const HotKeyCaptureDialog& dialog) const {
        return !dialog.isVisible() && dialog.result() == QDialog::Accepted;
    }

    HotKeyCaptureState state;
};

// captured is the expected capturedKey after all the keys; ended says whether the last key must
// close the dialog with Accepted.
struct CaptureCase {
    const char* what;
    std::vector<KeyStep> keys;
    qint32 captured;
    bool ended;
};

// Lets the test framework print a case by its description rather than as raw bytes.
void PrintTo(const CaptureCase& c, std::ostream* os) {
    *os << c.what;
}

class HotKeyCaptureSequence : public HotKeyCapture,
                              public testing::WithParamInterface<CaptureCase> {};

TEST_P(HotKeyCaptureSequence, GivesTheCodeAndEndsOnlyOnANonModifierKey) {
    const auto dialog = openCapture();
    EXPECT_EQ(dialog->capturedKey, 0);
    for (const KeyStep& step : GetParam().keys)
        send(dialog.get(), step);
    EXPECT_EQ(dialog->capturedKey, GetParam().captured);
    // An ended capture must also clear the shared Ctrl and Shift flags, so the next capture starts
    // without them.
    if (GetParam().ended) {
        EXPECT_TRUE(endedWithOk(*dialog));
        EXPECT_FALSE(state.ctrlDown);
        EXPECT_FALSE(state.shiftDown);
    } else {
        EXPECT_TRUE(dialog->isVisible());
    }
}

// The cases show modifiers added to the key's code as flags: Ctrl 0x8000, Alt 0x800, Shift 0x400,
// so Shift Ctrl S is 0x8000 + 0x400 + 0x53 = 0x8453. Shift keeps the unshifted key (Exclam gives
// 0x400 + 0x31), Alt with Enter alone is dropped but kept beside Ctrl, a released modifier no
// longer counts, a lone modifier records its own code without ending, and a key without a code or
// a bare release leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, HotKeyCaptureSequence,
    testing::Values(
        CaptureCase{"F5", {press(Qt::Key_F5)}, 0x74, true},
        CaptureCase{"Escape is captured, not a cancel", {press(Qt::Key_Escape)}, 0x1B, true},
        CaptureCase{"Return", {press(Qt::Key_Return)}, 0x0D, true},
        CaptureCase{"Tab", {press(Qt::Key_Tab)}, 0x09, true},
        CaptureCase{"Left arrow", {press(Qt::Key_Left)}, 0x25, true},
        CaptureCase{"Keypad 0", {press(Qt::Key_0, keypad)}, 0x60, true},
        CaptureCase{"Ctrl then S", {press(Qt::Key_Control), press(Qt::Key_S, ctrl)}, 0x8053, true},
        CaptureCase{
            "Shift Ctrl S",
            {press(Qt::Key_Shift), press(Qt::Key_Control, shift), press(Qt::Key_S, shift | ctrl)},
            0x8453,
            true},
        CaptureCase{"Shift 1 is the key 1",
                    {press(Qt::Key_Shift), press(Qt::Key_Exclam, shift)},
                    0x431,
                    true},
        CaptureCase{"Alt X", {press(Qt::Key_Alt), press(Qt::Key_X, alt)}, 0x858, true},
        CaptureCase{"Alt Enter is plain Enter",
                    {press(Qt::Key_Alt), press(Qt::Key_Return, alt)},
                    0x0D,
                    true},
        CaptureCase{"Alt keypad Enter",
                    {press(Qt::Key_Alt), press(Qt::Key_Enter, alt | keypad)},
                    0x0D,
                    true},
        CaptureCase{
            "Ctrl Alt Enter keeps Alt",
            {press(Qt::Key_Control), press(Qt::Key_Alt, ctrl), press(Qt::Key_Return, ctrl | alt)},
            0x880D,
            true},
        CaptureCase{"Ctrl released before A",
                    {press(Qt::Key_Control), release(Qt::Key_Control, ctrl), press(Qt::Key_A)},
                    0x41,
                    true},
        CaptureCase{"Shift released, then Ctrl S",
                    {press(Qt::Key_Shift), release(Qt::Key_Shift, shift), press(Qt::Key_Control),
                     press(Qt::Key_S, ctrl)},
                    0x8053,
                    true},
        CaptureCase{"Ctrl alone", {press(Qt::Key_Control)}, 0x11, false},
        CaptureCase{"Shift alone", {press(Qt::Key_Shift)}, 0x10, false},
        CaptureCase{"Alt alone", {press(Qt::Key_Alt)}, 0x12, false},
        CaptureCase{"Key without a code", {press(Qt::Key_VolumeUp)}, 0, false},
        CaptureCase{"Release alone", {release(Qt::Key_A)}, 0, false}),
    ovra::test::NameFromWhat());

// A close without keys leaves 0 and Rejected; after Shift alone the close keeps Shift's own code,
// 0x10.
TEST_F(HotKeyCapture, CloseBoxGivesZeroOrTheModifierPressedAlone) {
    const auto untouched = openCapture();
    untouched->close();
    EXPECT_EQ(untouched->capturedKey, 0);
    EXPECT_EQ(untouched->result(), QDialog::Rejected);

    const auto withShift = openCapture();
    send(withShift.get(), press(Qt::Key_Shift));
    withShift->close();
    EXPECT_EQ(withShift->capturedKey, 0x10);
    EXPECT_FALSE(withShift->isVisible());
}

// Ctrl is pressed but never released before the close, so the shared state still holds it and a
// plain S in the next dialog yields Ctrl S, 0x8053.
TEST_F(HotKeyCapture, ModifierStateCarriesOverToTheNextCapture) {
    const auto first = openCapture();
    send(first.get(), press(Qt::Key_Control));
    first->close();
    EXPECT_TRUE(state.ctrlDown);

    const auto second = openCapture();
    send(second.get(), press(Qt::Key_S));
    EXPECT_EQ(second->capturedKey, 0x8053);
    EXPECT_TRUE(endedWithOk(*second));
}

// The key goes to a separate line edit, yet the open dialog takes it and the edit stays empty, so
// the capture sees keys addressed to other widgets.
TEST_F(HotKeyCapture, TakesKeysMeantForOtherWidgets) {
    QLineEdit edit;
    edit.show();
    const auto dialog = openCapture();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&edit, &typed);
    EXPECT_EQ(dialog->capturedKey, 0x41);
    EXPECT_TRUE(endedWithOk(*dialog));
    EXPECT_TRUE(edit.text().isEmpty());
}

// The four ways a capture can end; after each, the dialog must stop taking keys.
enum class Ending { key, closeBox, reject, destruction };

struct EndingCase {
    const char* what;
    Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.what;
}

class HotKeyCaptureEnding : public HotKeyCapture, public testing::WithParamInterface<EndingCase> {};

// Keys typed after the capture reach their widget again and leave the capture state alone.
TEST_P(HotKeyCaptureEnding, StopsWatchingTheKeyboard) {
    // Not const: the destruction case resets the pointer, and the checks below then skip the
    // dialog.
    auto dialog = openCapture();
    switch (GetParam().ending) {
    case Ending::key:
        send(dialog.get(), press(Qt::Key_F5));
        break;
    case Ending::closeBox:
        dialog->close();
        break;
    case Ending::reject:
        dialog->reject();
        break;
    case Ending::destruction:
        dialog.reset();
        break;
    }
    // Read at the end, so any later change to the code shows up below; 0 when the dialog is gone.
    const qint32 capturedAtEnd = dialog ? dialog->capturedKey : 0;

    QLineEdit edit;
    edit.show();
    // A Ctrl press and a typed "b" after the end must reach the edit and leave state.ctrlDown
    // false.
    send(&edit, press(Qt::Key_Control));
    QTest::keyClicks(&edit, QStringLiteral("b"));
    EXPECT_EQ(edit.text(), QStringLiteral("b"));
    EXPECT_FALSE(state.ctrlDown);
    if (dialog) {
        EXPECT_EQ(dialog->capturedKey, capturedAtEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, HotKeyCaptureEnding,
                         testing::Values(EndingCase{"Captured key", Ending::key},
                                         EndingCase{"Close box", Ending::closeBox},
                                         EndingCase{"Rejected", Ending::reject},
                                         EndingCase{"Destroyed while shown", Ending::destruction}),
                         ovra::test::NameFromWhat());

// The shortcut is application wide, so only the capture's interception keeps it from firing on the
// first F5.
TEST_F(HotKeyCapture, ShortcutsDoNotFireWhileCapturing) {
    QWidget window;
    int fired = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), &window);
    shortcut->setContext(Qt::ApplicationShortcut);
    QObject::connect(shortcut, &QShortcut::activated, [&fired] { ++fired; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const auto dialog = openCapture();
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(dialog->capturedKey, 0x74);
    EXPECT_EQ(fired, 0);

    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(fired, 1); // the capture is over: the shortcut works again
}

// A code of 0 from setCapturedKeyFromMessage is ignored and the dialog stays; any other is taken
// as it is and ends the capture with OK.
TEST_F(HotKeyCapture, HandedOverCodeEndsTheCaptureUnlessItIsZero) {
    const auto dialog = openCapture();
    dialog->setCapturedKeyFromMessage(0);
    EXPECT_TRUE(dialog->isVisible());
    dialog->setCapturedKeyFromMessage(0x8453);
    EXPECT_EQ(dialog->capturedKey, 0x8453);
    EXPECT_TRUE(endedWithOk(*dialog));
}

// capture() runs its dialog through the given dialogs object; the one queued handler shows it,
// presses Ctrl then Ctrl F5 and returns the result, giving 0x8000 + 0x74 = 0x8074.
TEST_F(HotKeyCapture, CaptureRunsTheDialogAndReturnsItsCode) {
    ovra::test::ScriptedDialogs dialogs;
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        dialog.show();
        send(&dialog, press(Qt::Key_Control));
        send(&dialog, press(Qt::Key_F5, ctrl));
        return dialog.result();
    });
    EXPECT_EQ(HotKeyCaptureDialog::capture(dialogs, state), 0x8074);
    // Closed without a key: the hot key is cleared.
    EXPECT_EQ(HotKeyCaptureDialog::capture(dialogs, state), 0);
    EXPECT_EQ(dialogs.dialogsRun, 2);
}
