#pragma once

#include "Rect.h"

#include <cstdint>

// The benchmarks' typical screen: a 28 x 25 grid of 34 x 28 controls, 2 pixels apart, over
// the 1024 x 768 screen.
namespace screencells {

constexpr int columns = 28;
constexpr int cellsPerScreen = 700;
constexpr int width = 34;
constexpr int height = 28;

// Cell `cell` of the grid (0 to 699), `w` x `h` at its top-left corner.
inline ovra::Rect cell(std::int64_t cell, int w = width, int h = height) {
    return ovra::Rect::fromSize(qint32(2 + (cell % columns) * 36),
                                qint32(2 + (cell / columns) * 30), w, h);
}

} // namespace screencells
