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
};

} // namespace ovra
