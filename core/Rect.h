#pragma once

#include <QtGlobal>

#include <cstdint>

namespace ovra {

// A control's rectangle as the file stores it: right and bottom are exclusive. Values come
// from files and can be any int32, so every derived quantity is computed in 64 bits.
struct Rect {
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;

    qint64 width() const { return qint64(right) - left; }
    qint64 height() const { return qint64(bottom) - top; }
    // Saturates instead of overflowing: extreme rectangles from files reach 2^64.
    qint64 area() const;
    bool isEmpty() const { return width() <= 0 || height() <= 0; }
    bool contains(const Rect& inner) const;
    Rect normalized() const;
    Rect translated(qint64 dx, qint64 dy) const;

    static Rect fromSize(qint32 left, qint32 top, qint64 width, qint64 height);

    friend bool operator==(const Rect&, const Rect&) = default;
};

// Clamps a 64-bit coordinate into the int32 range a rectangle can hold.
qint32 clampToInt32(qint64 value);

} // namespace ovra
