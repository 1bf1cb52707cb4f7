// The per-kind halves of PropertyDispatcher: each fills its kind's dialog from a copy of the
// record, runs it, and after OK copies the values back into the copy.
#include "PropertyDispatcher.h"

#include "BitmapBrowser.h"
#include "BitmapPreview.h"
#include "BitmapSelectDialog.h"
#include "ButtonPreview.h"
#include "ButtonSettingsDialog.h"
#include "ControlKind.h"
#include "DesignScene.h"
#include "DialogRunner.h"
#include "DroSettingsDialog.h"
#include "GcodeListSettingsDialog.h"
#include "JoystickSettingsDialog.h"
#include "LabelSettingsDialog.h"
#include "LedSettingsDialog.h"
#include "MdiSettingsDialog.h"
#include "PositionLockFields.h"
#include "ScreenSetContext.h"
#include "ToolpathSettingsDialog.h"

namespace ovra {

// Null when the scene's preview of the edited control is not of this class; callers check the
// result before using it.
template <typename Preview> Preview* PropertyDispatcher::editedPreview() const {
    return dynamic_cast<Preview*>(scene.previewOf(edited));
}

// Position and lock into the dialog, every value into its controls, then the modal run;
// true when it ended with OK.
template <typename Dialog>
bool PropertyDispatcher::runFilled(Dialog& dialog, const ControlRecord& record) {
    // The caller sets the dialog's fields before this call; putValuesToControls turns them into
    // widget values after the position and code page are in place.
    fillPosition(dialog.position(), record);
    dialog.setCodePage(&context.codePage);
    dialog.putValuesToControls();
    // Only Accepted counts. Every edit function returns before writing anything back, so any other
    // result leaves the record copy untouched.
    return runner.runModal(dialog) == QDialog::Accepted;
}

// The position step every kind shares, then the lock.
template <typename Dialog>
void PropertyDispatcher::takePositionAndLock(Dialog& dialog, ControlRecord& record,
                                             const Rect& rect) {
    applyPosition(record, rect);
    // The lock comes from the dialog's position fields, not from the record.
    record.locked = dialog.position().locked();
}

Rect PropertyDispatcher::withOriginalSize(const Rect& rect, bool originalSize,
                                          const QSize& imageSize) {
    // Without the original-size option, or with an invalid size (e.g. no preview gives QSize()),
    // the dialog's rectangle stands.
    if (!originalSize || !imageSize.isValid())
        return rect;
    // Keeps the top-left corner and takes the image's size: a rectangle at (10,20) with a 64×32
    // image becomes 10,20 with size 64×32.
    return Rect::fromSize(rect.left, rect.top, imageSize.width(), imageSize.height());
}

bool PropertyDispatcher::editDro(ControlRecord& record) {
    DroSettingsDialog dialog(runner, dialogParent);
    dialog.functionChoice = record.functionCode;
    dialog.oemCode = record.oemCode;
    dialog.hotKeyCode = record.hotKeyCode;
    dialog.droFormat = shown(record.droFormat);
    dialog.droGroup = record.droGroup;
    // The lambda holds the dialog by reference; it is only called while the modal run below is in
    // progress.
    dialog.captureHotKey = [this, &dialog] { return captureHotKey(&dialog); };
    if (!runFilled(dialog, record))
        return false;
    // Position and lock first, then the kind's own values.
    takePositionAndLock(dialog, record, positionFrom(dialog.position(), record));
    record.droGroup = dialog.droGroup;
    // Takes back against the original bytes, so text left as it was keeps its exact bytes.
    record.droFormat = takenBack(record.droFormat, dialog.droFormat);
    record.oemCode = dialog.oemCode;
    record.hotKeyCode = dialog.hotKeyCode;
    record.functionCode = dialog.functionChoice;
    return true;
}

// Plain and bitmap buttons share the dialog; the bitmap name is taken only after OK.
bool PropertyDispatcher::editButton(ControlRecord& record) {
    const bool bitmapButton = record.kind == ControlKind::BitmapButton;
    ButtonSettingsDialog dialog(runner, dialogParent);
    dialog.plainButton = !bitmapButton;
    dialog.hotKeyCode = record.hotKeyCode;
    dialog.functionChoice = record.functionCode;
    dialog.buttonName = shown(record.buttonName);
    dialog.bitmapNameShown = shown(record.bitmapName);
    dialog.scriptText = shown(record.scriptText);
    dialog.oemCode = record.oemCode;
    dialog.captureHotKey = [this, &dialog] { return captureHotKey(&dialog); };
    // The browser writes the chosen name into `target`, the string the dialog passes in.
    dialog.browseBitmap = [this, &dialog](QString& target) {
        return browser.browse(&dialog, target);
    };
    if (!runFilled(dialog, record))
        return false;
    // The confirmed name is taken back, not the one that was shown when the dialog opened.
    record.bitmapName = takenBack(record.bitmapName, dialog.bitmapNameConfirmed);
    auto* preview = editedPreview<ButtonPreview>();
    Rect rect = positionFrom(dialog.position(), record);
    if (bitmapButton && preview) {
        // An empty name leaves the preview's current image; the new file is loaded before the
        // measuring below, so the original size is the new image's.
        if (!record.bitmapName.isEmpty())
            preview->setBitmapFile(shown(record.bitmapName));
        // Only bitmap buttons with a preview can take the image's size; plain buttons keep the
        // dialog's rectangle.
        rect = withOriginalSize(rect, dialog.originalSize, preview->originalSize());
    }
    applyPosition(record, rect);
    record.hotKeyCode = dialog.hotKeyCode;
    record.oemCode = dialog.oemCode;
    record.functionCode = dialog.functionChoice;
    record.buttonName = takenBack(record.buttonName, dialog.buttonName);
    record.scriptText = takenBack(record.scriptText, dialog.scriptText);
    record.locked = dialog.position().locked();
    if (bitmapButton && preview) {
        preview->hideCaption = false; // a dialog's OK shows the caption from now on
        // Redrawn so the caption appears at once.
        preview->invalidate();
    }
    return true;
}

bool PropertyDispatcher::editBitmapPicture(ControlRecord& record) {
    BitmapSelectDialog dialog(runner, dialogParent);
    dialog.bitmapName = shown(record.bitmapName);
    dialog.browseBitmap = [this, &dialog](QString& target) {
        return browser.browse(&dialog, target);
    };
    if (!runFilled(dialog, record))
        return false;
    record.bitmapName = takenBack(record.bitmapName, dialog.bitmapName);
    auto* preview = editedPreview<BitmapPreview>();
    // The preview gets the new image before its size is read, so the original-size rule uses the
    // chosen file.
    if (!record.bitmapName.isEmpty() && preview)
        preview->setBitmapFile(shown(record.bitmapName));
    // Without a preview the size is invalid, and withOriginalSize keeps the dialog's rectangle.
    const QSize imageSize = preview ? preview->originalSize() : QSize();
    applyPosition(record, withOriginalSize(positionFrom(dialog.position(), record),
                                           dialog.originalSize, imageSize));
    record.locked = dialog.position().locked();
    return true;
}

bool PropertyDispatcher::editJoystick(ControlRecord& record) {
    JoystickSettingsDialog dialog(runner, dialogParent);
    dialog.joystickHorizontalAxis = record.joystickHorizontalAxis;
    dialog.joystickVerticalAxis = record.joystickVerticalAxis;
    if (!runFilled(dialog, record))
        return false;
    takePositionAndLock(dialog, record, positionFrom(dialog.position(), record));
    record.joystickHorizontalAxis = dialog.joystickHorizontalAxis;
    record.joystickVerticalAxis = dialog.joystickVerticalAxis;
    return true;
}

bool PropertyDispatcher::editLed(ControlRecord& record) {
    LedSettingsDialog dialog(runner, dialogParent);
    dialog.functionCode = record.functionCode;
    dialog.ledColour = record.ledColour;
    dialog.ledFlashing = record.ledFlashing;
    dialog.ledRedGreen = record.ledRedGreen;
    dialog.oemCode = record.oemCode;
    if (!runFilled(dialog, record))
        return false;
    takePositionAndLock(dialog, record, positionFrom(dialog.position(), record));
    record.oemCode = dialog.oemCode;
    // Any value other than 1 is stored as 0, e.g. 2 becomes 0.
    record.ledFlashing = dialog.ledFlashing == 1 ? 1 : 0;
    record.ledRedGreen = dialog.ledRedGreen == 1 ? 1 : 0;
    record.functionCode = dialog.functionCode;
    record.ledColour = dialog.ledColour;
    return true;
}

bool PropertyDispatcher::editLabel(ControlRecord& record) {
    LabelSettingsDialog dialog(runner, dialogParent);
    dialog.labelText = shown(record.labelText);
    if (!runFilled(dialog, record))
        return false;
    takePositionAndLock(dialog, record, positionFrom(dialog.position(), record));
    record.labelText = takenBack(record.labelText, dialog.labelText);
    return true;
}

bool PropertyDispatcher::editMdiLine(ControlRecord& record) {
    MdiSettingsDialog dialog(runner, dialogParent);
    // This dialog has only the shared position and lock.
    if (!runFilled(dialog, record))
        return false;
    takePositionAndLock(dialog, record, positionFrom(dialog.position(), record));
    return true;
}

bool PropertyDispatcher::editGcodeList(ControlRecord& record) {
    GcodeListSettingsDialog dialog(runner, dialogParent);
    // The list's line count is kept in the record's oemCode field, and it goes back there after
    // OK.
    dialog.lineCount = record.oemCode;
    if (!runFilled(dialog, record))
        return false;
    takePositionAndLock(dialog, record, positionFrom(dialog.position(), record));
    record.oemCode = dialog.lineCount;
    return true;
}

bool PropertyDispatcher::editToolpath(ControlRecord& record) {
    ToolpathSettingsDialog dialog(runner, dialogParent);
    dialog.functionCode = record.functionCode;
    if (!runFilled(dialog, record))
        return false;
    takePositionAndLock(dialog, record, positionFrom(dialog.position(), record));
    record.functionCode = dialog.functionCode;
    return true;
}

} // namespace ovra
