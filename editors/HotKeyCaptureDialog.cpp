/*
 * Captures one key as a hot-key code. While the dialog is shown, an application-wide event filter
 * claims shortcut overrides and key presses, and maps each press to a virtual-key code with
 * virtualKeyFor. A modifier key is recorded in the shared HotKeyCaptureState and the dialog keeps
 * waiting; any other mapped key gets the Ctrl, Shift and Alt bits added and accepts the dialog.
 * showEvent installs the filter, hideEvent and the destructor remove it, and watchingKeys makes
 * each install and removal happen once.
 */
#include "HotKeyCaptureDialog.h"

#include "DialogRunner.h"
#include "VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace ovra {

HotKeyCaptureDialog::HotKeyCaptureDialog(HotKeyCaptureState& state, QWidget* parent)
    : QDialog(parent), state(state) {
    setWindowTitle(tr("设置热键"));
    auto* prompt = new QLabel(tr("请按想要设定的按键"), this);
    prompt->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(prompt);
    setMinimumSize(220, 64);
}

HotKeyCaptureDialog::~HotKeyCaptureDialog() {
    stopWatchingKeys();
}

void HotKeyCaptureDialog::setCapturedKeyFromMessage(qint32 value) {
    capturedKey = value;
    // A handed-over 0 captures nothing, so it does not end the capture.
    if (capturedKey != 0)
        accept();
}

// Returns whatever capturedKey held when the modal loop ended, whatever result runModal gave.
qint32 HotKeyCaptureDialog::capture(DialogRunner& runner, HotKeyCaptureState& state,
                                    QWidget* parent) {
    HotKeyCaptureDialog dialog(state, parent);
    runner.runModal(dialog);
    return dialog.capturedKey;
}

void HotKeyCaptureDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    startWatchingKeys();
}

// Every way the dialog ends hides it first; the destructor covers a dialog never hidden.
void HotKeyCaptureDialog::hideEvent(QHideEvent* event) {
    stopWatchingKeys();
    QDialog::hideEvent(event);
}

void HotKeyCaptureDialog::startWatchingKeys() {
    if (watchingKeys)
        return;
    qApp->installEventFilter(this);
    watchingKeys = true;
}

void HotKeyCaptureDialog::stopWatchingKeys() {
    if (!watchingKeys)
        return;
    qApp->removeEventFilter(this);
    watchingKeys = false;
}

// Returning true stops the event before it reaches the focused widget; key releases are noted and
// then passed on.
bool HotKeyCaptureDialog::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claiming the key keeps shortcuts and accelerators from acting on it.
        event->accept();
        return true;
    case QEvent::KeyPress:
        return filterKeyPress(static_cast<const QKeyEvent&>(*event));
    case QEvent::KeyRelease:
        noteKeyRelease(static_cast<const QKeyEvent&>(*event));
        return false;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// The keypad flag is passed so that keypad keys can map to their own codes. Ctrl and Shift come
// from the shared state and Alt from this event's modifiers. Example: Ctrl held, then a key gives
// its code plus hotKeyCtrlBit, and both stored modifiers are then cleared.
bool HotKeyCaptureDialog::filterKeyPress(const QKeyEvent& event) {
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    const std::optional<quint8> code = virtualKeyFor(event.key(), keypad);
    if (!code)
        return true; // a key the controller has no code for: swallowed, keep asking
    capturedKey = *code;
    switch (*code) {
    case virtualKey::control:
        state.ctrlDown = true;
        return true;
    case virtualKey::shift:
        state.shiftDown = true;
        return true;
    case virtualKey::alt:
        return true;
    default:
        break;
    }
    if (state.ctrlDown)
        capturedKey += hotKeyCtrlBit;
    if (state.shiftDown)
        capturedKey += hotKeyShiftBit;
    // Alt+Enter is stored as plain Enter.
    if (event.modifiers().testFlag(Qt::AltModifier) && capturedKey != virtualKey::returnKey)
        capturedKey += hotKeyAltBit;
    state.ctrlDown = false;
    state.shiftDown = false;
    accept();
    return true;
}

// Release codes are looked up without the keypad flag; only the Ctrl and Shift releases change the
// shared state.
void HotKeyCaptureDialog::noteKeyRelease(const QKeyEvent& event) {
    const std::optional<quint8> code = virtualKeyFor(event.key(), false);
    if (code == virtualKey::control)
        state.ctrlDown = false;
    else if (code == virtualKey::shift)
        state.shiftDown = false;
}

} // namespace ovra
