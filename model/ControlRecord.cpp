/*
 * Gives a new control record its default texts and copies the editable properties of one record
 * onto another. rect and preview are not among the fields copyPropertiesFrom copies, so the target
 * keeps its own place and preview.
 */
#include "ControlRecord.h"

namespace ovra {

namespace {
// Shared so that a hundred thousand fresh records hold one copy of each default text.
const QByteArray& noneText() {
    // A function-local static, built on the first call and then returned by reference to every
    // record.
    static const QByteArray text("None");
    return text;
}
} // namespace

ControlRecord::ControlRecord()
    : buttonName(noneText()), scriptText(noneText()), bitmapName(noneText()),
      labelText("Label"), droFormat("%+.4f") {}

ControlRecord::~ControlRecord() {
    // Releases the preview in the destructor body, before any member is destroyed.
    preview.reset();
}

void ControlRecord::copyPropertiesFrom(const ControlRecord& source) {
    functionCode = source.functionCode;
    kind = source.kind;
    screenNumber = source.screenNumber;
    deletePending = source.deletePending;
    buttonName = source.buttonName;
    scriptText = source.scriptText;
    bitmapName = source.bitmapName;
    joystickHorizontalAxis = source.joystickHorizontalAxis;
    joystickVerticalAxis = source.joystickVerticalAxis;
    labelText = source.labelText;
    ledColour = source.ledColour;
    ledFlashing = source.ledFlashing;
    ledRedGreen = source.ledRedGreen;
    oemCode = source.oemCode;
    hotKeyCode = source.hotKeyCode;
    droFormat = source.droFormat;
    droGroup = source.droGroup;
    locked = source.locked;
}

} // namespace ovra
