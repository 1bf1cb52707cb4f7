#pragma once

#include "CodePage.h"

#include <QByteArray>

#include <cstring>

namespace ovra {

// Compares the texts of two screen sets that may be in different code pages: texts are equal
// when they show the same characters, whatever bytes each page stores them as. Sets in one
// page compare their bytes as they are.
class TextComparison {
public:
    TextComparison(const CodePage& before, const CodePage& after);

    // A form of a text from either set in which equal texts have equal bytes.
    QByteArray comparableBefore(const QByteArray& bytes) const { return comparable(bytes, before); }
    QByteArray comparableAfter(const QByteArray& bytes) const { return comparable(bytes, after); }
    // Inline, with the bytes compared in place where both sets share a page: a diff compares
    // every text of every control it pairs.
    bool equal(const QByteArray& before, const QByteArray& after) const {
        if (samePage)
            return sameBytes(before, after);
        return comparableBefore(before) == comparableAfter(after);
    }
    // Whether texts compare as their bytes, which needs no comparable form.
    bool comparesBytes() const { return samePage; }

private:
    static bool sameBytes(const QByteArray& a, const QByteArray& b) {
        const qsizetype size = a.size();
        return size == b.size() && (a.constData() == b.constData() ||
                                    std::memcmp(a.constData(), b.constData(), size_t(size)) == 0);
    }
    QByteArray comparable(const QByteArray& bytes, const CodePage& page) const;

    const CodePage& before;
    const CodePage& after;
    bool samePage;
};

} // namespace ovra
