/*
 * Serialises the control list and screen colours as little-endian data: a 32-bit record count,
 * each record's fields in a fixed order, then every screen colour as 32 bits. The field order in
 * appendRecord must match the order in which records are read back. Strings go out as a
 * variable-width length prefix followed by their bytes, with no terminator.
 */
#include "ScreenSetWriter.h"

#include <QtEndian>

namespace ovra {

namespace {

template <typename T> void appendLittleEndian(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, qsizetype(sizeof(T)));
}

void appendInt32(QByteArray& out, qint32 value) {
    appendLittleEndian<qint32>(out, value);
}

// Each wider form is announced by the all-ones value of the narrower one; 0xFFFE is left out
// of the 16-bit form because it marks a wide string.
void appendStringLength(QByteArray& out, quint64 length) {
    // Example: length 200 takes one byte 0xC8. Length 300 takes 0xFF, then a 16-bit 300, for three
    // bytes. Length 70000 takes 0xFF, then 0xFFFF, then a 32-bit 70000, for seven bytes.
    if (length < 0xFF) {
        out.append(char(length));
        return;
    }
    out.append(char(0xFF));
    if (length < 0xFFFE) {
        appendLittleEndian<quint16>(out, quint16(length));
        return;
    }
    appendLittleEndian<quint16>(out, 0xFFFF);
    if (length < 0xFFFFFFFFull) {
        appendLittleEndian<quint32>(out, quint32(length));
        return;
    }
    appendLittleEndian<quint32>(out, 0xFFFFFFFFu);
    appendLittleEndian<quint64>(out, length);
}

} // namespace

void ScreenSetWriter::appendString(QByteArray& out, const QByteArray& text) {
    // The bytes are written as stored, already in the code page; no conversion happens here.
    appendStringLength(out, quint64(text.size()));
    out.append(text);
}

void ScreenSetWriter::appendRecord(QByteArray& out, const ControlRecord& record) {
    appendInt32(out, record.functionCode);
    appendInt32(out, record.kind);
    appendInt32(out, record.screenNumber);
    appendString(out, record.buttonName);
    appendString(out, record.scriptText);
    appendString(out, record.bitmapName);
    appendInt32(out, record.joystickHorizontalAxis);
    appendInt32(out, record.joystickVerticalAxis);
    appendString(out, record.labelText);
    appendInt32(out, record.ledColour);
    appendInt32(out, record.oemCode);
    appendInt32(out, record.hotKeyCode);
    appendInt32(out, record.ledFlashing);
    appendInt32(out, record.ledRedGreen);
    appendString(out, record.droFormat);
    // Only the low 16 bits of droGroup are kept. locked is written as exactly 0 or 1.
    appendLittleEndian<quint16>(out, quint16(record.droGroup & 0xFFFF));
    appendLittleEndian<quint16>(out, record.locked ? 1 : 0);
    appendInt32(out, record.rect.left);
    appendInt32(out, record.rect.top);
    appendInt32(out, record.rect.right);
    appendInt32(out, record.rect.bottom);
}

QByteArray ScreenSetWriter::write(const ControlList& records, const ScreenColours& colours) {
    QByteArray out;
    // The reserve assumes about 96 bytes per record; a larger output just makes the array grow.
    out.reserve(qsizetype(4 + records.size() * 96 + 4 * ScreenColours::count));
    appendInt32(out, qint32(records.size()));
    for (const auto& record : records)
        appendRecord(out, *record);
    for (int i = 0; i < ScreenColours::count; ++i)
        appendLittleEndian<quint32>(out, colours.at(i));
    return out;
}

} // namespace ovra
