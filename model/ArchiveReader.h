#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

namespace ovra {

class CodePage;

// Little-endian reads over a byte buffer with a sticky failure: once a read runs past the end
// or meets a bad length, every later read yields zero and the first failure is kept. No read
// allocates more than the bytes actually present.
class ArchiveReader {
public:
    enum class Status { Ok, UnexpectedEnd, BadStringLength };

    explicit ArchiveReader(QByteArrayView data) : data(data) {}

    quint8 readUInt8() { return readLittleEndian<quint8>(); }
    quint16 readUInt16() { return readLittleEndian<quint16>(); }
    qint16 readInt16() { return qint16(readUInt16()); }
    quint32 readUInt32() { return readLittleEndian<quint32>(); }
    qint32 readInt32() { return qint32(readUInt32()); }
    quint64 readUInt64() { return readLittleEndian<quint64>(); }
    // A length-prefixed string; wide strings are converted to the code page. When the bytes
    // equal `previous`, a shared copy of it is returned instead of a new allocation: records
    // of one set repeat most of their texts.
    QByteArray readString(const CodePage& codePage, const QByteArray& previous = {});

    Status status() const { return currentStatus; }
    bool ok() const { return currentStatus == Status::Ok; }
    qsizetype position() const { return pos; }
    qsizetype remaining() const { return data.size() - pos; }

private:
    // Inline: the loader calls these a few million times for a large set.
    template <typename T> T readLittleEndian() {
        if (currentStatus != Status::Ok || qsizetype(sizeof(T)) > data.size() - pos) {
            fail(Status::UnexpectedEnd);
            return 0;
        }
        const T value = qFromLittleEndian<T>(data.data() + pos);
        pos += qsizetype(sizeof(T));
        return value;
    }
    bool take(qsizetype count, const char** bytes);
    qint64 readStringLength(bool* wide);
    void fail(Status status);

    QByteArrayView data;
    qsizetype pos = 0;
    Status currentStatus = Status::Ok;
};

} // namespace ovra
