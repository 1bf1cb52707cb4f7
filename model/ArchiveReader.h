#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ovra {

class CodePage;

// Little-endian reads over a byte buffer with a sticky failure: once a read runs past the end
// or meets a bad length, every later read yields zero and the first failure is kept. No read
// allocates more than the bytes actually present.
class ArchiveReader {
public:
    enum class Status { Ok, UnexpectedEnd, BadStringLength };

    explicit ArchiveReader(QByteArrayView data) : data(data) {}

    quint8 readUInt8();
    quint16 readUInt16();
    qint16 readInt16() { return qint16(readUInt16()); }
    quint32 readUInt32();
    qint32 readInt32() { return qint32(readUInt32()); }
    quint64 readUInt64();
    // A length-prefixed string; wide strings are converted to the code page.
    QByteArray readString(const CodePage& codePage);

    Status status() const { return currentStatus; }
    bool ok() const { return currentStatus == Status::Ok; }
    qsizetype position() const { return pos; }
    qsizetype remaining() const { return data.size() - pos; }

private:
    bool take(qsizetype count, const char** bytes);
    qint64 readStringLength(bool* wide);
    void fail(Status status);

    QByteArrayView data;
    qsizetype pos = 0;
    Status currentStatus = Status::Ok;
};

} // namespace ovra
