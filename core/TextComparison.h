#pragma once

#include "CodePage.h"

#include <QByteArray>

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
    bool equal(const QByteArray& before, const QByteArray& after) const;
    // Whether texts compare as their bytes, which needs no comparable form.
    bool comparesBytes() const { return samePage; }

private:
    QByteArray comparable(const QByteArray& bytes, const CodePage& page) const;

    const CodePage& before;
    const CodePage& after;
    bool samePage;
};

} // namespace ovra
