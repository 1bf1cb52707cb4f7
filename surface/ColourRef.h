/*
 * Converts between the 0x00BBGGRR colour value and QColor, dropping alpha; the top byte is ignored
 * on the way in and written as zero on the way out.
 */
#pragma once

#include <QColor>

namespace ovra {

// Windows colour values are 0x00BBGGRR.
inline QColor colourFromRef(quint32 value) {
    // Example: 0x0000FF80 gives red 0x80, green 0xFF, blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline quint32 refFromColour(const QColor& colour) {
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

} // namespace ovra
