#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace ovra {

// A decoded picture without any GUI type: rows top-down, each pixel 0xAARRGGBB.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<quint32> argb;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    quint32 pixel(int x, int y) const { return argb[index(x, y)]; }
    quint32& pixel(int x, int y) { return argb[index(x, y)]; }

private:
    std::size_t index(int x, int y) const {
        return std::size_t(y) * std::size_t(width) + std::size_t(x);
    }
};

} // namespace ovra
