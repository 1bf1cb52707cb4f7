#pragma once

#include "PixelBuffer.h"

#include <QByteArrayView>

namespace ovra {

// Why a .bmp file could not be decoded.
enum class BmpError {
    None,
    NotBmp,      // shorter than the 14-byte file header, or not of type "BM"
    Truncated,   // a header, the masks, the colour table, a row or a run lies beyond the data
    BadHeader,   // a header size, plane count or dimension that no picture has
    Unsupported, // a depth or compression the controller does not draw
    TooLarge,    // more than BmpDecoder::maxPixels pixels
    BadRle,      // a run or a move leaves the picture
};

const char* bmpErrorName(BmpError error);

enum class BmpCompression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// Where the parts of a BMP lie. Offsets count from the start of the information header, the
// block after the 14-byte file header, because that is how the controller locates them.
struct BmpLayout {
    qint64 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0; // rows, always positive; topDown gives their order
    bool topDown = false;
    int bitCount = 0;
    quint32 compression = 0;
    quint32 usedColours = 0;
    qint64 colourCount = 0;  // entries in the colour table
    int colourEntrySize = 4; // 3 for the 12-byte core header
    qint64 colourTableOffset = 0;
    qint64 masksOffset = -1; // the red, green and blue masks; -1 without bit fields
    qint64 bitsOffset = 0;

    bool isCore() const { return headerSize == 12; }
    qint64 rowStride() const { return (width * bitCount + 31) / 32 * 4; }
};

// Decodes the bytes of a .bmp file into pixels, accepting what the controller draws: 1, 4, 8,
// 16, 24 and 32 bits per pixel, uncompressed, RLE8, RLE4 and bit-field data, rows bottom-up or
// top-down. Nothing the file claims is trusted before it is checked against the data present.
class BmpDecoder {
public:
    static constexpr qint64 fileHeaderSize = 14;
    // Bounds the allocation a small RLE file can ask for: 128 MB of pixels.
    static constexpr qint64 maxPixels = 32 * 1024 * 1024;

    // Reads and checks the headers and locates the masks, the colour table and the bits.
    static BmpError readLayout(QByteArrayView file, BmpLayout& into);
    // Where the bits begin in the block after the file header; -1 when readLayout fails.
    static qint64 bitsOffset(QByteArrayView file);
    // On failure `into` is left empty.
    static BmpError decode(QByteArrayView file, PixelBuffer& into);
};

} // namespace ovra
