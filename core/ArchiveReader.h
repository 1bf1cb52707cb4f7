#pragma once

#include "TextPool.h"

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

    // Short texts read from now on are placed in `pool`, which must outlive the reads.
    void keepTextsIn(TextPool* pool) { texts = pool; }

    quint8 readUInt8() { return readLittleEndian<quint8>(); }
    quint16 readUInt16() { return readLittleEndian<quint16>(); }
    qint16 readInt16() { return qint16(readUInt16()); }
    quint32 readUInt32() { return readLittleEndian<quint32>(); }
    qint32 readInt32() { return qint32(readUInt32()); }
    quint64 readUInt64() { return readLittleEndian<quint64>(); }
    // A length-prefixed string into `text`; wide strings are converted to the code page.
    // `text` holds `usual` already, and is left alone when the bytes are `usual`'s: most texts
    // of a set are a default text over a literal, and a copy and a move of each cost a load a
    // quarter of its time. When the bytes equal `previous`, a shared copy of it is taken instead
    // of a new allocation: records of one set repeat most of their texts.
    void readString(QByteArray& text, const CodePage& codePage, const QByteArray& previous,
                    const QByteArray& usual) {
        // Nearly every record text is a short 8-bit string: take it here, inline.
        if (currentStatus == Status::Ok && pos < data.size()) {
            const auto length = qsizetype(quint8(data[pos]));
            if (length < 0xFF && length < data.size() - pos) {
                const char* bytes = data.data() + pos + 1;
                pos += 1 + length;
                if (length == usual.size() && sameBytes(bytes, usual.constData(), length))
                    return;
                if (length == previous.size() && sameBytes(bytes, previous.constData(), length))
                    text = previous;
                else
                    text = texts ? texts->make(bytes, length) : QByteArray(bytes, length);
                return;
            }
        }
        text = readLongString(codePage, previous);
    }

    // A run of fixed-size fields checked once: their bytes, or null after failing.
    const char* takeRun(qsizetype count) {
        if (currentStatus != Status::Ok || count > data.size() - pos) {
            fail(Status::UnexpectedEnd);
            return nullptr;
        }
        const char* run = data.data() + pos;
        pos += count;
        return run;
    }
    template <typename T> static T fieldAt(const char* run, qsizetype offset) {
        return qFromLittleEndian<T>(run + offset);
    }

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
    QByteArray readLongString(const CodePage& codePage, const QByteArray& previous);
    // Record texts are a few bytes, too short to pay for a library call: four or more bytes are
    // compared a word at a time, the last word overlapping the one before, and never past the
    // end of either text.
    static bool sameBytes(const char* a, const char* b, qsizetype length) {
        if (length < 4) {
            for (qsizetype i = 0; i < length; ++i) {
                if (a[i] != b[i])
                    return false;
            }
            return true;
        }
        for (qsizetype i = 0; i + 4 < length; i += 4) {
            if (word(a + i) != word(b + i))
                return false;
        }
        return word(a + length - 4) == word(b + length - 4);
    }
    static quint32 word(const char* bytes) { return qFromUnaligned<quint32>(bytes); }
    qint64 readStringLength(bool* wide);
    void fail(Status status);

    QByteArrayView data;
    TextPool* texts = nullptr;
    qsizetype pos = 0;
    Status currentStatus = Status::Ok;
};

} // namespace ovra
