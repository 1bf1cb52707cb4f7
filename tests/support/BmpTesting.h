#pragma once

#include "BmpDecoder.h"

#include <ostream>
#include <vector>

namespace ovra {

inline void PrintTo(BmpError error, std::ostream* os) {
    *os << bmpErrorName(error);
}

namespace test {
// The most memory decoding a file of this size may take, its exact copy included: a byte of
// RLE data paints at most 255 / 2 pixels of 4 bytes, and uncompressed data far fewer.
inline std::size_t decodingMemoryBound(qsizetype fileSize) {
    return std::size_t(fileSize) * (1 + 4 * 255 / 2) + 1024;
}

// A copy on the heap of exactly `size` bytes, so that the sanitizer sees any read past it.
inline BmpError decodeExact(QByteArrayView bytes, PixelBuffer& pixels, qsizetype size = -1) {
    const std::vector<char> copy(bytes.begin(), bytes.begin() + (size < 0 ? bytes.size() : size));
    return BmpDecoder::decode(QByteArrayView(copy.data(), qsizetype(copy.size())), pixels);
}
} // namespace test

} // namespace ovra
