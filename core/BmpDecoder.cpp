/*
 * Decodes the bytes of a .bmp file into opaque ARGB pixels in two stages. readLayout checks the
 * headers and works out where the masks, colour table and bits lie, counting from the block after
 * the file header. decode then allocates the picture and hands it to either the row decoders or
 * the run-length state machine. Every byte is read through ByteRange, which answers zero outside
 * its data, so the checks that decide an error are made beforehand with has(). Depths up to 8
 * colour through a 256-entry palette, 16 and 32 through channel masks, and 24 through the bytes
 * themselves.
 */
#include "BmpDecoder.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>

namespace ovra {

namespace {

constexpr qint64 coreHeaderSize = 12;
constexpr qint64 infoHeaderSize = 40;
// From 52 bytes on (V2, V3, V4, V5) the masks are fields of the header itself.
constexpr qint64 masksInHeaderFrom = 52;
// Three 32-bit masks, red, green and blue, when they follow a 40-byte header.
constexpr qint64 masksSize = 12;
// Every colour this decoder produces carries full alpha.
constexpr quint32 opaque = 0xFF000000u;
constexpr quint32 black = opaque;

// A read-only byte range that answers zero outside itself; callers check sizes first, so the
// zero only guards against a mistake ever turning into an out-of-bounds read.
class ByteRange {
public:
    explicit ByteRange(QByteArrayView view)
        : data(reinterpret_cast<const uchar*>(view.data())), size(view.size()) {}
    ByteRange(const uchar* data, qint64 size) : data(data), size(size) {}

    // Written as count <= size - offset so that offset + count cannot overflow. has(size, 0) is
    // true, so an empty range at the very end is valid: with size 10, has(8, 2) holds and has(8,
    // 3) does not.
    bool has(qint64 offset, qint64 count) const {
        return offset >= 0 && count >= 0 && offset <= size && count <= size - offset;
    }
    quint8 u8(qint64 offset) const { return has(offset, 1) ? data[offset] : 0; }
    quint16 u16(qint64 offset) const {
        return has(offset, 2) ? qFromLittleEndian<quint16>(data + offset) : 0;
    }
    quint32 u32(qint64 offset) const {
        return has(offset, 4) ? qFromLittleEndian<quint32>(data + offset) : 0;
    }
    // An offset past the end yields an empty range instead of a pointer beyond the data, so every
    // later read of it answers zero.
    ByteRange from(qint64 offset) const {
        return has(offset, 0) ? ByteRange(data + offset, size - offset) : ByteRange(data, 0);
    }

private:
    const uchar* data;
    qint64 size;
};

using Palette = std::array<quint32, 256>;

// The arguments are 8-bit values; the result is 0xAARRGGBB with alpha set.
quint32 rgb(quint32 red, quint32 green, quint32 blue) {
    return opaque | (red << 16) | (green << 8) | blue;
}

// One colour channel of a bit-field pixel, scaled to 8 bits with rounding whatever its width.
class Channel {
public:
    Channel() = default;
    // shift is the position of the mask's lowest set bit and max is the mask moved down to bit 0.
    // With mask 0x7C00, shift is 10 and max is 31: a value of 31 gives (31*255+15)/31 = 255, and
    // 16 gives 4095/31 = 132. A zero mask leaves max at 0, so the channel reads 0.
    explicit Channel(quint32 mask) : mask(mask) {
        if (mask != 0) {
            shift = std::countr_zero(mask);
            max = mask >> shift;
        }
    }
    quint32 operator()(quint32 pixel) const {
        if (max == 0)
            return 0;
        // Kept in 64 bits so that value * 255 cannot overflow for a mask spanning all 32 bits.
        const quint64 value = (pixel & mask) >> shift;
        return quint32((value * 255 + max / 2) / max);
    }

private:
    quint32 mask = 0;
    int shift = 0;
    quint64 max = 0;
};

struct Masks {
    Channel red, green, blue;
    quint32 operator()(quint32 pixel) const { return rgb(red(pixel), green(pixel), blue(pixel)); }
};

// A field of an information header shorter than 40 bytes (OS/2 2.x) reads as zero where the
// header stops.
quint32 headerField32(ByteRange block, qint64 headerSize, qint64 offset) {
    // With a 16-byte header, compression at 16 needs bytes up to 20 and so reads 0 (Rgb), and
    // usedColours reads 0 as well.
    return offset + 4 <= headerSize ? block.u32(offset) : 0;
}

// The 12-byte core header holds unsigned 16-bit sizes at 4 and 6, and its compression and
// usedColours keep their defaults of 0. Longer headers hold signed 32-bit sizes, where a negative
// height marks rows stored top-down.
void readDimensions(ByteRange block, BmpLayout& layout, int& planes) {
    if (layout.isCore()) {
        layout.width = block.u16(4);
        layout.height = block.u16(6);
        planes = block.u16(8);
        layout.bitCount = block.u16(10);
        return;
    }
    // Held in 64 bits so that negating the most negative 32-bit height cannot overflow.
    const qint64 height = qint32(block.u32(8));
    layout.width = qint32(block.u32(4));
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    planes = block.u16(12);
    layout.bitCount = block.u16(14);
    layout.compression = headerField32(block, layout.headerSize, 16);
    layout.usedColours = headerField32(block, layout.headerSize, 32);
}

bool isSupportedDepth(int bitCount) {
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

// A compression value outside the enum matches no case and ends in false.
bool isSupportedCompression(const BmpLayout& layout) {
    switch (BmpCompression(layout.compression)) {
    case BmpCompression::Rgb:
        return true;
    // Compressed rows cannot run top-down.
    case BmpCompression::Rle8:
        return layout.bitCount == 8 && !layout.topDown;
    case BmpCompression::Rle4:
        return layout.bitCount == 4 && !layout.topDown;
    case BmpCompression::BitFields:
        return layout.bitCount == 16 || layout.bitCount == 32;
    }
    return false;
}

// The width and height are 64-bit, so their product cannot overflow. 8192 x 4096 is exactly
// maxPixels and is accepted, because only a larger product fails.
BmpError checkHeader(const BmpLayout& layout, int planes) {
    if (planes != 1 || layout.width <= 0 || layout.height <= 0)
        return BmpError::BadHeader;
    if (!isSupportedDepth(layout.bitCount) || !isSupportedCompression(layout))
        return BmpError::Unsupported;
    if (layout.width * layout.height > BmpDecoder::maxPixels)
        return BmpError::TooLarge;
    return BmpError::None;
}

// The controller's rule: the colour table follows the header (after the masks when a 40-byte
// header has bit fields) and the bits follow the table; the file header's offset is not used.
// Headers of other sizes are measured by their own size field.
void locateParts(BmpLayout& layout) {
    // For a 40-byte header with 16-bit bit fields, the masks sit at 40, the table at 52 with no
    // entries, and the bits at 52. For an 8-bit picture with no usedColours the table holds 256
    // entries, so the bits start at 40 + 1024 = 1064; with a core header they start at 12 + 256*3
    // = 780.
    const bool bitFields = layout.compression == quint32(BmpCompression::BitFields);
    qint64 offset = layout.headerSize;
    // Headers of 52 bytes or more carry the masks at offset 40, inside the header, and the table
    // still starts after the header.
    if (bitFields && layout.headerSize >= masksInHeaderFrom) {
        layout.masksOffset = infoHeaderSize;
    } else if (bitFields) {
        layout.masksOffset = offset;
        offset += masksSize;
    }
    // usedColours can be any 32-bit value, so bitsOffset may land far beyond the data; readLayout
    // reports that as Truncated.
    if (layout.bitCount <= 8)
        layout.colourCount = layout.usedColours != 0 ? layout.usedColours : 1 << layout.bitCount;
    else
        layout.colourCount = layout.usedColours;
    layout.colourEntrySize = layout.isCore() ? 3 : 4;
    layout.colourTableOffset = offset;
    layout.bitsOffset = offset + layout.colourCount * layout.colourEntrySize;
}

// Indices beyond the colour table draw black.
Palette readPalette(ByteRange block, const BmpLayout& layout) {
    // Only the first 256 entries are read, whatever the table claims. Each entry stores blue,
    // green and red in that order.
    Palette palette;
    palette.fill(black);
    const qint64 count = std::min<qint64>(layout.colourCount, qint64(palette.size()));
    for (qint64 i = 0; i < count; ++i) {
        const qint64 entry = layout.colourTableOffset + i * layout.colourEntrySize;
        palette[size_t(i)] = rgb(block.u8(entry + 2), block.u8(entry + 1), block.u8(entry));
    }
    return palette;
}

// masksOffset is set only for bit-field data. Without it, 16-bit pixels are read as 5-5-5.
Masks readMasks(ByteRange block, const BmpLayout& layout) {
    if (layout.masksOffset >= 0) {
        const qint64 at = layout.masksOffset;
        return {Channel(block.u32(at)), Channel(block.u32(at + 4)), Channel(block.u32(at + 8))};
    }
    if (layout.bitCount == 16)
        return {Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
    // Uncompressed 32-bit pixels are X8R8G8B8: the top byte is ignored.
    return {Channel(0xFF0000), Channel(0x00FF00), Channel(0x0000FF)};
}

// perByte is 1, 2 or 8, and the leftmost pixel sits in the highest bits. In a 4-bit row, x = 3
// reads byte 1 with shift 8 - 4*2 = 0, the low nibble; in a 1-bit row, x = 0 shifts by 7. An index
// never exceeds valueMask, so it stays inside the palette.
void decodeIndexedRow(ByteRange row, int bitCount, const Palette& palette, quint32* out,
                      qint64 width) {
    const int perByte = 8 / bitCount;
    const quint32 valueMask = (1u << bitCount) - 1;
    for (qint64 x = 0; x < width; ++x) {
        const quint8 byte = row.u8(x / perByte);
        const int shift = 8 - bitCount * int(x % perByte + 1);
        out[x] = palette[(byte >> shift) & valueMask];
    }
}

// 24-bit pixels are stored blue, green, red; the default case covers 32 bits.
void decodeDirectRow(ByteRange row, int bitCount, const Masks& masks, quint32* out, qint64 width) {
    for (qint64 x = 0; x < width; ++x) {
        switch (bitCount) {
        case 16:
            out[x] = masks(row.u16(x * 2));
            break;
        case 24:
            out[x] = rgb(row.u8(x * 3 + 2), row.u8(x * 3 + 1), row.u8(x * 3));
            break;
        default:
            out[x] = masks(row.u32(x * 4));
            break;
        }
    }
}

// The stride pads each row to 4 bytes: width 3 at 24 bits gives (72+31)/32*4 = 12 bytes, 9 of
// pixels and 3 of padding. Unless topDown, the first stored row is the bottom one, y = height - 1.
// Only the palette or the masks is built, whichever the depth needs.
void decodeUncompressed(ByteRange block, const BmpLayout& layout, PixelBuffer& into) {
    const qint64 stride = layout.rowStride();
    const Palette palette = layout.bitCount <= 8 ? readPalette(block, layout) : Palette{};
    const Masks masks = layout.bitCount > 8 ? readMasks(block, layout) : Masks{};
    for (qint64 row = 0; row < layout.height; ++row) {
        const ByteRange bits = block.from(layout.bitsOffset + row * stride);
        const int y = int(layout.topDown ? row : layout.height - 1 - row);
        quint32* out = &into.pixel(0, y);
        if (layout.bitCount <= 8)
            decodeIndexedRow(bits, layout.bitCount, palette, out, layout.width);
        else
            decodeDirectRow(bits, layout.bitCount, masks, out, layout.width);
    }
}

// Run-length data of 8 or 4 bits per pixel, always bottom-up. Pixels that no run writes keep
// colour index 0, the usual background of such pictures.
class RleDecoder {
public:
    RleDecoder(ByteRange bits, const BmpLayout& layout, const Palette& palette, PixelBuffer& into)
        : bits(bits), fourBit(layout.bitCount == 4), width(layout.width), height(layout.height),
          palette(palette), into(into) {}

    // Reads two-byte pairs: a non-zero count is an encoded run, and a zero count introduces an
    // escape. The loop ends only at end of bitmap or on an error, so data that runs out before the
    // end code is Truncated. pos advances by at least 2 on every pass.
    BmpError run() {
        for (;;) {
            if (!bits.has(pos, 2))
                return BmpError::Truncated;
            const quint8 count = bits.u8(pos);
            const quint8 value = bits.u8(pos + 1);
            pos += 2;
            if (count > 0) {
                if (!encodedRun(count, value))
                    return BmpError::BadRle;
                continue;
            }
            if (value == endOfBitmap)
                return BmpError::None;
            const BmpError error = escape(value);
            if (error != BmpError::None)
                return error;
        }
    }

private:
    // Escape values after a zero count; every other value, 3 to 255, is an absolute run of that
    // many pixels.
    static constexpr quint8 endOfLine = 0;
    static constexpr quint8 endOfBitmap = 1;
    static constexpr quint8 delta = 2;

    BmpError escape(quint8 code) {
        if (code == endOfLine)
            return moveTo(0, y + 1) ? BmpError::None : BmpError::BadRle;
        if (code == delta) {
            if (!bits.has(pos, 2))
                return BmpError::Truncated;
            const qint64 dx = bits.u8(pos);
            const qint64 dy = bits.u8(pos + 1);
            pos += 2;
            return moveTo(x + dx, y + dy) ? BmpError::None : BmpError::BadRle;
        }
        return absoluteRun(code);
    }

    // Moves may reach the edge (an end of line after the last row) but never pass it.
    bool moveTo(qint64 newX, qint64 newY) {
        if (newX > width || newY > height)
            return false;
        x = newX;
        y = newY;
        return true;
    }

    // Because y counts from the bottom, the output row is height - 1 - y.
    bool put(quint8 index) {
        if (x >= width || y >= height)
            return false;
        into.pixel(int(x), int(height - 1 - y)) = palette[index];
        ++x;
        return true;
    }

    // In 4-bit data the two nibbles of value alternate, high one first: count 5 with value 0x12
    // gives indices 1, 2, 1, 2, 1.
    bool encodedRun(int count, quint8 value) {
        for (int i = 0; i < count; ++i) {
            const quint8 index = fourBit ? nibble(value, i) : value;
            if (!put(index))
                return false;
        }
        return true;
    }

    // The literal pixels of an absolute run are padded to a 16-bit boundary.
    BmpError absoluteRun(int count) {
        const qint64 bytes = fourBit ? (count + 1) / 2 : count;
        const qint64 padded = (bytes + 1) & ~qint64(1);
        if (!bits.has(pos, padded))
            return BmpError::Truncated;
        for (int i = 0; i < count; ++i) {
            const quint8 index = fourBit ? nibble(bits.u8(pos + i / 2), i) : bits.u8(pos + i);
            if (!put(index))
                return BmpError::BadRle;
        }
        pos += padded;
        return BmpError::None;
    }

    static quint8 nibble(quint8 byte, int i) { return i % 2 == 0 ? byte >> 4 : byte & 0x0F; }

    ByteRange bits;
    bool fourBit;
    qint64 width;
    qint64 height;
    const Palette& palette;
    PixelBuffer& into;
    // pos is the read offset within bits; x and y are the current pixel.
    qint64 pos = 0;
    qint64 x = 0;
    qint64 y = 0;
};

// The whole buffer is filled with entry 0 first, so pixels skipped by a delta or by an early end
// of line or bitmap show that colour. On an error decode drops this buffer.
BmpError decodeRle(ByteRange block, const BmpLayout& layout, PixelBuffer& into) {
    const Palette palette = readPalette(block, layout);
    std::fill(into.argb.begin(), into.argb.end(), palette[0]);
    return RleDecoder(block.from(layout.bitsOffset), layout, palette, into).run();
}

} // namespace

// The names are static strings; a value outside the enum gets "?".
const char* bmpErrorName(BmpError error) {
    switch (error) {
    case BmpError::None:
        return "None";
    case BmpError::NotBmp:
        return "NotBmp";
    case BmpError::Truncated:
        return "Truncated";
    case BmpError::BadHeader:
        return "BadHeader";
    case BmpError::Unsupported:
        return "Unsupported";
    case BmpError::TooLarge:
        return "TooLarge";
    case BmpError::BadRle:
        return "BadRle";
    }
    return "?";
}

// into is reset first, so a failure leaves it at its defaults; the layout is copied in only at the
// end. 0x4D42 is "BM" read little-endian.
BmpError BmpDecoder::readLayout(QByteArrayView file, BmpLayout& into) {
    into = BmpLayout{};
    const ByteRange bytes(file);
    if (!bytes.has(0, fileHeaderSize) || bytes.u16(0) != 0x4D42)
        return BmpError::NotBmp;
    const ByteRange block = bytes.from(fileHeaderSize);
    if (!block.has(0, 4))
        return BmpError::Truncated;
    BmpLayout layout;
    layout.headerSize = block.u32(0);
    // 16 bytes is the shortest OS/2 2.x header: size, width, height, planes and bit count.
    if (layout.headerSize != coreHeaderSize && layout.headerSize < 16)
        return BmpError::BadHeader;
    // headerSize is a 32-bit field, so a huge value is reported as Truncated here rather than read
    // past the data.
    if (!block.has(0, layout.headerSize))
        return BmpError::Truncated;
    int planes = 0;
    readDimensions(block, layout, planes);
    if (const BmpError error = checkHeader(layout, planes); error != BmpError::None)
        return error;
    locateParts(layout);
    // The masks and the colour table lie before the bits, so this one check covers all three.
    if (!block.has(0, layout.bitsOffset))
        return BmpError::Truncated;
    into = layout;
    return BmpError::None;
}

qint64 BmpDecoder::bitsOffset(QByteArrayView file) {
    BmpLayout layout;
    return readLayout(file, layout) == BmpError::None ? layout.bitsOffset : -1;
}

// into is cleared first, and the decoded pixels are moved in only on success.
BmpError BmpDecoder::decode(QByteArrayView file, PixelBuffer& into) {
    into = PixelBuffer{};
    BmpLayout layout;
    if (const BmpError error = readLayout(file, layout); error != BmpError::None)
        return error;
    const ByteRange block = ByteRange(file).from(fileHeaderSize);
    const auto compression = BmpCompression(layout.compression);
    const bool rle = compression == BmpCompression::Rle8 || compression == BmpCompression::Rle4;
    // Uncompressed rows are checked against the data before the pixels are allocated.
    if (!rle && !block.has(layout.bitsOffset, layout.rowStride() * layout.height))
        return BmpError::Truncated;
    PixelBuffer pixels;
    pixels.width = int(layout.width);
    pixels.height = int(layout.height);
    // checkHeader has already capped this size at maxPixels.
    pixels.argb.resize(size_t(layout.width * layout.height));
    BmpError error = BmpError::None;
    if (rle)
        error = decodeRle(block, layout, pixels);
    else
        decodeUncompressed(block, layout, pixels);
    if (error == BmpError::None)
        into = std::move(pixels);
    return error;
}

} // namespace ovra
