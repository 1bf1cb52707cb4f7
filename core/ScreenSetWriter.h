#pragma once

#include "ControlView.h"
#include "ScreenColours.h"

#include <QByteArray>

namespace ovra {

// Produces the exact bytes of a screen-set file: the count, every record in list order, and
// the ten colours. Nothing is filtered.
class ScreenSetWriter {
public:
    static QByteArray write(ControlView records, const ScreenColours& colours);
    static void appendString(QByteArray& out, const QByteArray& text);

    // Sizes of what write() gives, so a set can be measured before it is written: the count and
    // the colours around the records, each record, and a record with every text empty.
    static constexpr qsizetype countAndColoursBytes = 4 + 4 * ScreenColours::count;
    static constexpr qsizetype smallestRecordBytes = 65;
    static qsizetype recordBytes(const ControlRecord& record);
};

} // namespace ovra
