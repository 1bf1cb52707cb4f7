#include "ArchiveReader.h"

#include "CodePage.h"

#include <QtEndian>

#include <limits>

namespace ovra {

void ArchiveReader::fail(Status status) {
    if (currentStatus == Status::Ok)
        currentStatus = status;
    pos = data.size();
}

bool ArchiveReader::take(qsizetype count, const char** bytes) {
    if (currentStatus != Status::Ok || count < 0 || count > remaining()) {
        fail(Status::UnexpectedEnd);
        return false;
    }
    *bytes = data.data() + pos;
    pos += count;
    return true;
}

// 0xFF then 0xFFFE marks a wide string; its own length prefix follows in the same scheme.
qint64 ArchiveReader::readStringLength(bool* wide) {
    *wide = false;
    quint8 shortLength = readUInt8();
    if (shortLength < 0xFF)
        return shortLength;
    quint16 mediumLength = readUInt16();
    if (mediumLength == 0xFFFE) {
        *wide = true;
        shortLength = readUInt8();
        if (shortLength < 0xFF)
            return shortLength;
        mediumLength = readUInt16();
    }
    if (mediumLength < 0xFFFF)
        return mediumLength;
    const quint32 longLength = readUInt32();
    if (longLength < 0xFFFFFFFFu)
        return longLength;
    const quint64 hugeLength = readUInt64();
    if (!ok())
        return 0;
    if (hugeLength > quint64(std::numeric_limits<qint32>::max())) {
        fail(Status::BadStringLength);
        return 0;
    }
    return qint64(hugeLength);
}

// Prefixes of three bytes and more, wide strings, and the failures.
QByteArray ArchiveReader::readLongString(const CodePage& codePage, const QByteArray& previous) {
    bool wide = false;
    const qint64 length = readStringLength(&wide);
    if (!ok())
        return {};
    // Checked against what is present before anything is allocated.
    const qint64 byteCount = wide ? length * 2 : length;
    const char* bytes = nullptr;
    if (byteCount > remaining() || !take(qsizetype(byteCount), &bytes)) {
        fail(Status::UnexpectedEnd);
        return {};
    }
    if (!wide) {
        const QByteArrayView view(bytes, qsizetype(byteCount));
        return view == previous ? previous : view.toByteArray();
    }
    QString text(qsizetype(length), Qt::Uninitialized);
    for (qsizetype i = 0; i < qsizetype(length); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(bytes + 2 * i));
    return codePage.encode(text);
}

} // namespace ovra
