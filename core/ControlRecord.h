#pragma once

#include "Rect.h"

#include <QByteArray>

namespace ovra {

// One placed control. One flat record serves every kind; `kind` says which fields matter,
// and every field is saved whatever the kind, so all records have the same shape in the file.
class ControlRecord {
public:
    ControlRecord();

    // Copies what copy and paste carry: every property from functionCode through locked,
    // but not the rectangle.
    void copyPropertiesFrom(const ControlRecord& source);

    qint32 functionCode = -1;
    qint32 kind = 0;
    qint32 screenNumber = 0;
    QByteArray buttonName;
    QByteArray scriptText;
    QByteArray bitmapName;
    qint32 joystickHorizontalAxis = 0;
    qint32 joystickVerticalAxis = 1;
    QByteArray labelText;
    qint32 ledColour = 0;
    qint32 ledFlashing = 0;
    qint32 ledRedGreen = 0;
    qint32 oemCode = 0;
    qint32 hotKeyCode = 0;
    QByteArray droFormat;
    qint32 droGroup = 0;
    bool locked = false;

    Rect rect;

    friend bool operator==(const ControlRecord&, const ControlRecord&) = default;
};

// What a kind's record starts with beyond the empty record: a G-code list shows 10 lines.
void applyKindDefaults(ControlRecord& record);

} // namespace ovra
