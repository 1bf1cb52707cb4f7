#pragma once

#include "Rect.h"

#include <QByteArray>

#include <cstddef>

namespace ovra {

// One placed control. One flat record serves every kind; `kind` says which fields matter,
// and every field is saved whatever the kind, so all records have the same shape in the file.
// The default texts point at literals: a fresh record allocates nothing.
class ControlRecord {
public:
    ControlRecord();

    // Copies what copy and paste carry: every property from functionCode through locked,
    // but not the rectangle.
    void copyPropertiesFrom(const ControlRecord& source);

    // The texts lie together and the numbers after them, with no gaps between: a load writes
    // and frees a hundred thousand records, and a smaller record is a faster one. The file's
    // order is the reader's and the writer's business.
    QByteArray buttonName = QByteArray::fromRawData("None", 4);
    QByteArray scriptText = QByteArray::fromRawData("None", 4);
    QByteArray bitmapName = QByteArray::fromRawData("None", 4);
    QByteArray labelText = QByteArray::fromRawData("Label", 5);
    QByteArray droFormat = QByteArray::fromRawData("%+.4f", 5);
    qint32 functionCode = -1;
    qint32 kind = 0;
    qint32 screenNumber = 0;
    qint32 joystickHorizontalAxis = 0;
    qint32 joystickVerticalAxis = 1;
    qint32 ledColour = 0;
    qint32 ledFlashing = 0;
    qint32 ledRedGreen = 0;
    qint32 oemCode = 0;
    qint32 hotKeyCode = 0;
    qint32 droGroup = 0;
    bool locked = false;

    Rect rect;

    friend bool operator==(const ControlRecord&, const ControlRecord&) = default;
};

// Defaulted here, not in the class, so that `ControlRecord()` sets the fields once instead of
// zero-filling the whole record first.
inline ControlRecord::ControlRecord() = default;

// Asks for a record's memory before it is read: a load's free and the full check walk a hundred
// thousand records in list order, and each asks a few records ahead.
inline void prefetchRecord(const ControlRecord& record) {
    const auto* bytes = reinterpret_cast<const char*>(&record);
    for (std::size_t line = 0; line < sizeof(ControlRecord); line += 64)
        __builtin_prefetch(bytes + line);
}

// What a kind's record starts with beyond the empty record: a G-code list shows 10 lines.
void applyKindDefaults(ControlRecord& record);

} // namespace ovra
