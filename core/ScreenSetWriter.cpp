#include "ScreenSetWriter.h"

#include <QtEndian>

#include <cstring>

namespace ovra {

namespace {

qsizetype lengthPrefixBytes(quint64 length) {
    return length < 0xFF ? 1 : length < 0xFFFE ? 3 : length < 0xFFFFFFFFull ? 7 : 15;
}

qsizetype recordBytes(const ControlRecord& record) {
    qsizetype total = 4 * 3 + 4 * 7 + 2 * 2 + 16;
    for (const QByteArray* text : {&record.buttonName, &record.scriptText, &record.bitmapName,
                                   &record.labelText, &record.droFormat})
        total += lengthPrefixBytes(quint64(text->size())) + text->size();
    return total;
}

// Writes into a buffer sized beforehand, so no append has to check or grow.
class Cursor {
public:
    explicit Cursor(char* at) : at(at) {}

    template <typename T> void put(T value) {
        qToLittleEndian(value, at);
        at += sizeof(T);
    }
    void putInt32(qint32 value) { put<qint32>(value); }
    void putBytes(const QByteArray& bytes) {
        if (!bytes.isEmpty())
            std::memcpy(at, bytes.constData(), std::size_t(bytes.size()));
        at += bytes.size();
    }
    // Each wider form is announced by the all-ones value of the narrower one; 0xFFFE is left
    // out of the 16-bit form because it marks a wide string.
    void putStringLength(quint64 length) {
        if (length < 0xFF) {
            put<quint8>(quint8(length));
            return;
        }
        put<quint8>(0xFF);
        if (length < 0xFFFE) {
            put<quint16>(quint16(length));
            return;
        }
        put<quint16>(0xFFFF);
        if (length < 0xFFFFFFFFull) {
            put<quint32>(quint32(length));
            return;
        }
        put<quint32>(0xFFFFFFFFu);
        put<quint64>(length);
    }
    void putString(const QByteArray& text) {
        putStringLength(quint64(text.size()));
        putBytes(text);
    }
    void putRecord(const ControlRecord& record) {
        putInt32(record.functionCode);
        putInt32(record.kind);
        putInt32(record.screenNumber);
        putString(record.buttonName);
        putString(record.scriptText);
        putString(record.bitmapName);
        putInt32(record.joystickHorizontalAxis);
        putInt32(record.joystickVerticalAxis);
        putString(record.labelText);
        putInt32(record.ledColour);
        putInt32(record.oemCode);
        putInt32(record.hotKeyCode);
        putInt32(record.ledFlashing);
        putInt32(record.ledRedGreen);
        putString(record.droFormat);
        put<quint16>(quint16(record.droGroup & 0xFFFF));
        put<quint16>(record.locked ? 1 : 0);
        putInt32(record.rect.left);
        putInt32(record.rect.top);
        putInt32(record.rect.right);
        putInt32(record.rect.bottom);
    }

private:
    char* at;
};

} // namespace

void ScreenSetWriter::appendString(QByteArray& out, const QByteArray& text) {
    const qsizetype start = out.size();
    out.resize(start + lengthPrefixBytes(quint64(text.size())) + text.size());
    Cursor(out.data() + start).putString(text);
}

QByteArray ScreenSetWriter::write(ControlView records, const ScreenColours& colours) {
    qsizetype total = 4 + 4 * ScreenColours::count;
    for (const auto& record : records)
        total += recordBytes(record);
    QByteArray out(total, Qt::Uninitialized);
    Cursor cursor(out.data());
    cursor.putInt32(qint32(records.size()));
    for (const auto& record : records)
        cursor.putRecord(record);
    for (int i = 0; i < ScreenColours::count; ++i)
        cursor.put<quint32>(colours.at(i));
    return out;
}

} // namespace ovra
