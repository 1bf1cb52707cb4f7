#pragma once

#include <QByteArray>

namespace ovra {

// Short texts made together, such as those of one load, kept one after another in shared
// buffers: a text then costs no allocation of its own. Each text is an ordinary QByteArray,
// ended by a zero as any is, that shares its buffer; a change to it copies it out first, as to
// any shared QByteArray. A buffer goes when its last text has gone and the pool has let go.
class TextPool {
public:
    // Longer texts get a buffer of their own: one kept text must not keep many buffers' worth.
    static constexpr qsizetype longestPooled = 254;

    TextPool() = default;
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // A text with these bytes, placed in the pool when it is short enough.
    QByteArray make(const char* bytes, qsizetype length);

private:
    void startBuffer();
    void finishBuffer();

    QByteArray buffer;
    qsizetype used = 0;
    // Holds on the buffer taken in advance for texts still to be made: one shared-count step
    // per buffer instead of one per text.
    int holdsInAdvance = 0;
};

} // namespace ovra
