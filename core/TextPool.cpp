#include "TextPool.h"

#include <cstring>

namespace ovra {

namespace {

// Small enough that the texts kept by an undo step keep little else alive, large enough that a
// buffer holds some hundreds of texts.
constexpr qsizetype bufferBytes = 8192;

// Record texts are a few bytes, too short for the library's copy, whose set-up costs more than
// the bytes: words at a time, the last one overlapping the one before, never past either end.
void copyShort(char* to, const char* from, qsizetype length) {
    if (length >= 8) {
        for (qsizetype at = 0; at < length - 8; at += 8)
            std::memcpy(to + at, from + at, 8);
        std::memcpy(to + length - 8, from + length - 8, 8);
    } else if (length >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + length - 4, from + length - 4, 4);
    } else {
        for (qsizetype at = 0; at < length; ++at)
            to[at] = from[at];
    }
}

} // namespace

TextPool::~TextPool() {
    finishBuffer();
}

QByteArray TextPool::make(const char* bytes, qsizetype length) {
    if (length > longestPooled)
        return QByteArray(bytes, length);
    if (buffer.isNull() || used + length + 1 > buffer.size())
        startBuffer();
    QByteArray::DataPointer& whole = buffer.data_ptr();
    // Written through the shared pointer: the buffer is shared with texts already made, and
    // QByteArray::data() would copy it.
    char* place = whole.data() + used;
    copyShort(place, bytes, length);
    place[length] = '\0';
    used += length + 1;
    --holdsInAdvance;
    return QByteArray(QByteArray::DataPointer(whole.d_ptr(), place, length));
}

void TextPool::startBuffer() {
    finishBuffer();
    buffer = QByteArray(bufferBytes, Qt::Uninitialized);
    used = 0;
    // Every text takes at least its zero: a buffer holds at most bufferBytes of them.
    holdsInAdvance = int(bufferBytes);
    buffer.data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(holdsInAdvance);
}

// The holds not used are given back while the pool still holds the buffer itself, so the count
// cannot reach zero here; the buffer goes with its last text.
void TextPool::finishBuffer() {
    if (buffer.isNull())
        return;
    buffer.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(holdsInAdvance);
    holdsInAdvance = 0;
    buffer = QByteArray();
}

} // namespace ovra
