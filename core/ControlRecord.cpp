#include "ControlRecord.h"

#include "ControlKind.h"

namespace ovra {

void ControlRecord::copyPropertiesFrom(const ControlRecord& source) {
    functionCode = source.functionCode;
    kind = source.kind;
    screenNumber = source.screenNumber;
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

void applyKindDefaults(ControlRecord& record) {
    if (record.kind == ControlKind::GcodeList && record.oemCode == 0)
        record.oemCode = 10;
}

} // namespace ovra
