#pragma once

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

namespace ovra::test {

// Builds expected file bytes by hand, independent of the writer under test.
class Bytes {
public:
    Bytes& i32(qint32 value) { return le(value); }
    Bytes& u32(quint32 value) { return le(value); }
    Bytes& i16(qint16 value) { return le(value); }
    Bytes& u16(quint16 value) { return le(value); }
    Bytes& u64(quint64 value) { return le(value); }
    Bytes& u8(quint8 value) {
        data.append(char(value));
        return *this;
    }
    Bytes& raw(QByteArrayView bytes) {
        data.append(bytes);
        return *this;
    }
    Bytes& raw(std::initializer_list<quint8> bytes) {
        for (quint8 b : bytes)
            data.append(char(b));
        return *this;
    }
    // A short string: one length byte and the characters.
    Bytes& shortString(QByteArrayView text) { return u8(quint8(text.size())).raw(text); }
    operator QByteArray() const { return data; }
    operator QByteArrayView() const { return data; }
    const QByteArray& bytes() const { return data; }

private:
    template <typename T> Bytes& le(T value) {
        char buffer[sizeof(T)];
        qToLittleEndian(value, buffer);
        data.append(buffer, qsizetype(sizeof(T)));
        return *this;
    }
    QByteArray data;
};

// The record block of a DRO placed at (left, top) and never edited.
inline Bytes& appendFreshDro(Bytes& bytes, qint32 left, qint32 top) {
    bytes.i32(-1).i32(1).i32(1);
    bytes.shortString("None").shortString("None").shortString("None");
    bytes.i32(0).i32(1).shortString("Label");
    bytes.i32(0).i32(0).i32(0).i32(0).i32(0);
    bytes.shortString("%+.4f").i16(0).u16(0);
    return bytes.i32(left).i32(top).i32(left + 200).i32(top + 40);
}

inline Bytes& appendDefaultColours(Bytes& bytes) {
    for (quint32 c :
         {0xF0F0F0u, 0xA0FFA0u, 0xE0FFE0u, 0xFFB0B0u, 0xFFE0E0u, 0u, 0u, 0u, 0x80FFFFu, 0u})
        bytes.u32(c);
    return bytes;
}

} // namespace ovra::test
