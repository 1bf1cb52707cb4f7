/*
 * Checks BmpDecoder against .bmp files built field by field with the Bmp writer below. Valid files
 * of each bit depth, header kind and run-length coding must decode to the expected top-down, fully
 * opaque pixels. bitsOffset must say where the pixel bits begin, counted from the information
 * header. Each malformed file must fail with its own BmpError, leave the pixel buffer empty and
 * allocate no more than decodingMemoryBound allows for its size. readLayout is checked at the
 * pixel cap and for negative heights.
 */
#include "BmpDecoder.h"
#include "AllocationCount.h"
#include "BmpTesting.h"
#include "Bytes.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

using namespace ovra;
using ovra::test::Bytes;
using ovra::test::decodeExact;

namespace {

// Colours are written as 0xRRGGBB; opaque adds the alpha byte the decoder's output carries.
constexpr quint32 K = 0x000000, W = 0xFFFFFF, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;
constexpr quint32 Grey = 0x808080;

// Writes the fields of a .bmp file by hand, so that the tests do not share the decoder's
// reading of them. Masks go inside headers of 52 bytes or more and after shorter ones.
class Bmp {
public:
    // Each setter returns the same Bmp so calls chain, and converting to QByteArray writes the
    // whole file.
    Bmp(qint32 width, qint32 height, quint16 bitCount)
        : width(width), height(height), bitCount(bitCount) {}

    Bmp& header(quint32 size) { return set(headerSize, size); }
    Bmp& planes(quint16 count) { return set(planeCount, count); }
    Bmp& compression(quint32 value) { return set(compressionValue, value); }
    Bmp& used(quint32 count) { return set(usedColours, count); }
    Bmp& colours(std::vector<quint32> rgb) { return set(colourTable, std::move(rgb)); }
    Bmp& masks(std::vector<quint32> rgb) { return set(maskValues, std::move(rgb)); }
    Bmp& fields(std::vector<quint32> rgb) { return compression(3).masks(std::move(rgb)); }
    Bmp& bits(QByteArray bytes) { return set(pixelBits, std::move(bytes)); }
    Bmp& bits(std::initializer_list<quint8> bytes) { return bits(Bytes().raw(bytes).bytes()); }
    Bmp& offBits(quint32 offset) { return set(fileOffset, offset); }

    // The file is a 14-byte file header, then the information header, masks after it when that
    // header is under 52 bytes, then the colour table and the bits. The offset field is the true
    // start of the bits unless offBits overrides it, and the size field counts every byte written.
    // Example: a 40-byte header with two 4-byte colours gives an offset of 14 + 48 = 62.
    operator QByteArray() const {
        const QByteArray block = info() + (headerSize < 52 ? maskBytes() : "") + table();
        const quint32 offset = fileOffset.value_or(quint32(14 + block.size()));
        Bytes file;
        file.raw("BM").u32(quint32(14 + block.size() + pixelBits.size())).u32(0).u32(offset);
        return file.bytes() + block + pixelBits;
    }

private:
    template <typename T, typename V> Bmp& set(T& field, V&& value) {
        field = std::forward<V>(value);
        return *this;
    }
    QByteArray info() const {
        // The 12-byte core header holds width and height in 16 bits each and has no compression or
        // colour count.
        if (headerSize == 12)
            return Bytes().u32(12).u16(quint16(width)).u16(quint16(height)).u16(1).u16(bitCount);
        Bytes header;
        header.u32(headerSize).i32(width).i32(height).u16(planeCount).u16(bitCount);
        // The image size field is the length of the bits as given, right or wrong for the picture.
        header.u32(compressionValue).u32(quint32(pixelBits.size())).i32(2835).i32(2835);
        QByteArray bytes = header.u32(usedColours).u32(0).bytes();
        if (headerSize >= 52)
            bytes += maskBytes();
        // Padding with zeros or cutting makes the bytes match the claimed size, so a 16-byte
        // header keeps only size, width, height, planes and bit count. A claimed size over 124 is
        // written as 124 bytes.
        bytes.resize(qMin<quint32>(headerSize, 124), '\0'); // a huge size is only claimed
        return bytes;
    }
    QByteArray maskBytes() const {
        Bytes bytes;
        for (quint32 mask : maskValues)
            bytes.u32(mask);
        return bytes;
    }
    // Blue, green, red, and a zero byte but in core files.
    QByteArray table() const {
        Bytes bytes;
        for (quint32 c : colourTable) {
            bytes.u8(quint8(c)).u8(quint8(c >> 8)).u8(quint8(c >> 16));
            if (headerSize != 12)
                bytes.u8(0);
        }
        return bytes;
    }

    qint32 width;
    qint32 height;
    quint16 bitCount;
    // 40 is the plain information header; cases set 8, 12, 16, 108, 124 and 0xFFFFFFFF.
    quint32 headerSize = 40;
    quint16 planeCount = 1;
    quint32 compressionValue = 0;
    quint32 usedColours = 0;
    std::vector<quint32> colourTable;
    std::vector<quint32> maskValues;
    QByteArray pixelBits = QByteArray(4, 0); // one row of a picture 1 pixel wide
    // While unset, operator QByteArray computes the offset.
    std::optional<quint32> fileOffset;
};

// Grey, red, green and blue, then black.
std::vector<quint32> palette(size_t count) {
    std::vector<quint32> colours(count, K);
    const quint32 first[] = {Grey, R, G, B};
    // A count under 4 takes only the first colours.
    std::copy_n(first, std::min<size_t>(count, 4), colours.begin());
    return colours;
}

// Run-length data of 8 bits with 4 colours or of 4 bits with 16.
QByteArray rle(int width, int height, quint16 bitCount, std::initializer_list<quint8> bits) {
    // RLE8 is compression 1 with four used colours. RLE4 is compression 2, where used 0 means all
    // 16 entries.
    const bool eight = bitCount == 8;
    return Bmp(width, height, bitCount)
        .compression(eight ? 1 : 2)
        .used(eight ? 4 : 0)
        .colours(palette(eight ? 4 : 16))
        .bits(bits);
}

// Sets alpha to 0xFF so expectations match the decoder's opaque output.
std::vector<quint32> opaque(std::vector<quint32> rgb) {
    for (quint32& pixel : rgb)
        pixel |= 0xFF000000u;
    return rgb;
}

} // namespace

struct DecodeCase {
    DecodeCase(const char* what, QByteArray file, int width, std::vector<quint32> expected)
        : what(what), file(std::move(file)), width(width), expected(std::move(expected)) {}
    const char* what;
    QByteArray file;
    int width;
    std::vector<quint32> expected; // top-down rows, 0xRRGGBB
};

class BmpDecode : public testing::TestWithParam<DecodeCase> {};

// The height comes from the expected count, so 6 pixels at width 3 mean 2 rows.
TEST_P(BmpDecode, GivesThePixelsTopDownAndOpaque) {
    const DecodeCase& c = GetParam();
    PixelBuffer pixels;
    ASSERT_EQ(decodeExact(c.file, pixels), BmpError::None);
    EXPECT_EQ(pixels.width, c.width);
    EXPECT_EQ(pixels.height, int(c.expected.size()) / c.width);
    EXPECT_EQ(pixels.argb, opaque(c.expected));
}

// In "1 bit bottom-up" each row takes 4 bytes: 0x20 is bits 001, giving K K W, and 0xA0 is 101,
// giving W K W. The first stored row is the bottom one, so the top-down list starts W K W. In the
// 11-11-10 case, bytes FF 03 00 80 are 0x800003FF: red is 0x400 of 0x7FF, giving 0x80, green is 0,
// and blue is the full 0x3FF, giving 0xFF, so the pixel is 0x8000FF. Its colour table is ignored.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpDecode,
    testing::Values(
        DecodeCase("1 bit bottom-up",
                   Bmp(3, 2, 1).colours({K, W}).bits({0x20, 0, 0, 0, 0xA0, 0, 0, 0}), 3,
                   {W, K, W, K, K, W}),
        DecodeCase("1 bit top-down",
                   Bmp(3, -2, 1).colours({K, W}).bits({0x20, 0, 0, 0, 0xA0, 0, 0, 0}), 3,
                   {K, K, W, W, K, W}),
        DecodeCase("4 bits with 16 colours by default",
                   Bmp(3, 2, 4).colours(palette(16)).bits({0x30, 0x10, 0, 0, 0x12, 0x30, 0, 0}), 3,
                   {R, G, B, B, Grey, R}),
        DecodeCase("8 bits with 4 used colours top-down",
                   Bmp(3, -2, 8).used(4).colours({Grey, R, G, B}).bits({0, 1, 2, 0, 3, 2, 1, 0}), 3,
                   {Grey, R, G, B, G, R}),
        DecodeCase("16 bits are 5-5-5 and ignore the top bit",
                   Bmp(3, 2, 16).bits({0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0, //
                                       0x21, 0x04, 0x00, 0x80, 0xFF, 0x7F, 0, 0}),
                   3, {0x080808, K, W, R, G, B}),
        DecodeCase("16 bits 5-6-5 bit fields top-down",
                   Bmp(4, -1, 16)
                       .fields({0xF800, 0x07E0, 0x001F})
                       .bits({0x00, 0xF8, 0xE0, 0x07, 0x41, 0x08, 0x20, 0x00}),
                   4, {R, G, 0x080808, 0x000400}),
        DecodeCase("24 bits top-down",
                   Bmp(3, -2, 24).bits({0,    0,    0xFF, 0,    0xFF, 0,    0xFF, 0, 0, 0, 0, 0, //
                                        0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0,    0, 0, 0, 0, 0}),
                   3, {R, G, B, 0x123456, W, K}),
        DecodeCase("32 bits ignore the top byte",
                   Bmp(2, 2, 32).bits({0x78, 0x56, 0x34, 0x12, 0, 0, 0xFF, 0, //
                                       0xFF, 0, 0, 0xFF, 0, 0, 0, 0}),
                   2, {B, K, 0x345678, R}),
        DecodeCase("32 bits with masks inside a V4 header",
                   Bmp(2, 1, 32)
                       .header(108)
                       .fields({0x0000FF, 0x00FF00, 0xFF0000})
                       .bits({0x11, 0x22, 0x33, 0, 0xFF, 0, 0, 0xAA}),
                   2, {0x112233, R}),
        DecodeCase("32 bits 11-11-10 masks before a colour table",
                   Bmp(2, 1, 32)
                       .compression(3)
                       .used(2)
                       .colours({G, G})
                       .masks({0xFFE00000, 0x001FFC00, 0x000003FF})
                       .bits({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x80}),
                   2, {W, 0x8000FF}),
        DecodeCase("core header with 3-byte colours",
                   Bmp(2, 2, 8).header(12).colours(palette(256)).bits({1, 2, 0, 0, 3, 0, 0, 0}), 2,
                   {B, Grey, R, G}),
        DecodeCase("16-byte header of OS/2 2.x",
                   Bmp(2, 1, 4).header(16).colours(palette(16)).bits({0x31, 0, 0, 0}), 2, {B, R}),
        DecodeCase("V5 header with 2 used colours",
                   Bmp(2, 1, 8).header(124).used(2).colours({Grey, R}).bits({1, 0, 0, 0}), 2,
                   {R, Grey}),
        DecodeCase("the file header offset is not used",
                   Bmp(2, 1, 8).used(2).colours({Grey, R}).bits({1, 0, 0, 0}).offBits(0xFFFFFFF0),
                   2, {R, Grey}),
        DecodeCase("indices beyond the colour table are black",
                   Bmp(3, 1, 8).used(2).colours({Grey, R}).bits({1, 2, 200, 0}), 3, {R, K, K}),
        DecodeCase("1 bit with a single colour draws index 1 black",
                   Bmp(2, 1, 1).used(1).colours({W}).bits({0x40, 0, 0, 0}), 2, {W, K})),
    ovra::test::NameFromWhat());

// Run-length pictures: index 0 is grey, so pixels no run writes show it.
INSTANTIATE_TEST_SUITE_P(
    RunLength, BmpDecode,
    testing::Values(DecodeCase("RLE8 runs absolute runs end of line and delta",
                               rle(4, 3, 8, {3, 1, 0, 0,             // R R R, end of line
                                             0, 3, 2, 3, 1, 0, 1, 3, // G B R (padded), B
                                             0, 0, 0, 2, 1, 0,       // end of line, delta (1, 0)
                                             2, 2, 0, 1}),           // G G, end of bitmap
                               4, {Grey, G, G, Grey, G, B, R, B, R, R, R, Grey}),
                    DecodeCase("RLE8 delta down and early end of bitmap",
                               rle(3, 3, 8, {1, 1, 0, 2, 1, 1, 1, 2, 0, 1}), 3,
                               {Grey, Grey, Grey, Grey, Grey, G, R, Grey, Grey}),
                    DecodeCase("RLE8 moves may reach the right and top edges",
                               rle(2, 2, 8, {2, 1, 0, 2, 0, 1, 0, 0, 0, 1}), 2, {Grey, Grey, R, R}),
                    DecodeCase("RLE4 runs alternate the two nibbles",
                               rle(5, 2, 4, {5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 2, 0x33, 0, 1}), 5,
                               {B, R, G, B, B, R, G, R, G, R}),
                    DecodeCase("RLE4 absolute run of 5 is padded to 4 bytes",
                               rle(5, 1, 4, {0, 5, 0x12, 0x31, 0x20, 0xEE, 0, 1}), 5,
                               {R, G, B, R, G})),
    ovra::test::NameFromWhat());

struct OffsetCase {
    const char* what;
    QByteArray file;
    qint64 bitsOffset;
};

class BmpBitsOffset : public testing::TestWithParam<OffsetCase> {};

// The 14-byte file header is not counted. With 4 bits and used 0 there are 16 colours of 4 bytes,
// so 40 + 64 = 104. A 40-byte header with bit fields adds 12 bytes of masks before any colours, so
// 40 + 12 + 8 = 60 with two colours. A V4 header already holds its masks.
TEST_P(BmpBitsOffset, CountsFromTheInformationHeader) {
    EXPECT_EQ(BmpDecoder::bitsOffset(GetParam().file), GetParam().bitsOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BmpBitsOffset,
    testing::Values(
        OffsetCase{"4 bits used 0 after 16 colours", Bmp(1, 1, 4).colours(palette(16)), 104},
        OffsetCase{"24 bits used 0 right after the header", Bmp(1, 1, 24), 40},
        OffsetCase{"1 bit used 0 after 2 colours", Bmp(1, 1, 1).colours({K, W}), 48},
        OffsetCase{"8 bits used 3", Bmp(1, 1, 8).used(3).colours({K, K, K}), 52},
        OffsetCase{"24 bits used 2 skip the colours", Bmp(1, 1, 24).used(2).colours({K, K}), 48},
        OffsetCase{"16-bit bit fields skip 12 bytes of masks", Bmp(1, 1, 16).fields({0, 0, 0}), 52},
        OffsetCase{"bit fields masks then 2 colours",
                   Bmp(1, 1, 16).used(2).colours({K, K}).fields({0, 0, 0}), 60},
        OffsetCase{"V4 bit fields carry their masks inside",
                   Bmp(1, 1, 32).header(108).fields({0, 0, 0}), 108},
        OffsetCase{"core header 8 bits after 256 3-byte colours",
                   Bmp(1, 1, 8).header(12).colours(palette(256)), 12 + 768},
        OffsetCase{"core header 24 bits", Bmp(1, 1, 24).header(12), 12},
        OffsetCase{"not a BMP", QByteArray("BA") + QByteArray(60, '\0'), -1}),
    ovra::test::NameFromWhat());

struct MalformedCase {
    const char* what;
    QByteArray file;
    BmpError expected;
};

class BmpMalformed : public testing::TestWithParam<MalformedCase> {};

// Every case fails for its own reason, at once, and leaves no pixels behind; a claimed size is
// never allocated before it is checked: memory stays within what the file's bytes could fill.
TEST_P(BmpMalformed, FailsCleanly) {
    // Starts with 7 by 7 pixels, so the test can see that a failure clears what the buffer held.
    PixelBuffer pixels{7, 7, std::vector<quint32>(49, 1)};
    // Counts only what is allocated from here on, during decoding.
    ovra::test::AllocationCount allocations;
    EXPECT_EQ(decodeExact(GetParam().file, pixels), GetParam().expected);
    EXPECT_LE(allocations.bytes(), ovra::test::decodingMemoryBound(GetParam().file.size()));
    EXPECT_TRUE(pixels.isEmpty());
    EXPECT_TRUE(pixels.argb.empty());
}

namespace {

// A valid 1 by 1 picture with a 256-colour table, which the header cases cut or alter.
const QByteArray onePixel = Bmp(1, 1, 8).colours(palette(256));

} // namespace

// left(44) keeps the file header and 30 of the 40 header bytes. "header size 4G", "used colours
// 4G" and the 4096 by 4096 picture claim far more than their bytes hold, and must stop at
// Truncated within the memory bound. A height of -2^31 has no positive counterpart in 32 bits and
// is refused as too large.
INSTANTIATE_TEST_SUITE_P(
    Headers, BmpMalformed,
    testing::Values(
        MalformedCase{"empty", QByteArray(), BmpError::NotBmp},
        MalformedCase{"13 bytes", onePixel.left(13), BmpError::NotBmp},
        MalformedCase{"type BA", QByteArray(onePixel).replace(1, 1, "A"), BmpError::NotBmp},
        MalformedCase{"file header only", onePixel.left(14), BmpError::Truncated},
        MalformedCase{"header cut at 30", onePixel.left(44), BmpError::Truncated},
        MalformedCase{"header size 8", Bmp(1, 1, 8).header(8), BmpError::BadHeader},
        MalformedCase{"header size 4G", Bmp(1, 1, 8).header(0xFFFFFFFF).bits(QByteArray(64, 0)),
                      BmpError::Truncated},
        MalformedCase{"width 0", Bmp(0, 1, 8), BmpError::BadHeader},
        MalformedCase{"width -127", Bmp(-127, 1, 8), BmpError::BadHeader},
        MalformedCase{"height 0", Bmp(1, 0, 8), BmpError::BadHeader},
        MalformedCase{"2 planes", Bmp(1, 1, 8).planes(2), BmpError::BadHeader},
        MalformedCase{"2 bits", Bmp(1, 1, 2), BmpError::Unsupported},
        MalformedCase{"30000 bits", Bmp(1, 1, 30000), BmpError::Unsupported},
        MalformedCase{"JPEG data", Bmp(1, 1, 24).compression(4), BmpError::Unsupported},
        MalformedCase{"RLE8 of 4 bits", Bmp(1, 1, 4).compression(1), BmpError::Unsupported},
        MalformedCase{"bit fields of 24 bits", Bmp(1, 1, 24).compression(3), BmpError::Unsupported},
        MalformedCase{"top-down RLE8", Bmp(1, -1, 8).compression(1), BmpError::Unsupported},
        MalformedCase{"3000000 by 2000000", Bmp(3000000, 2000000, 24), BmpError::TooLarge},
        MalformedCase{"2^31-1 by 1", Bmp(std::numeric_limits<qint32>::max(), 1, 24),
                      BmpError::TooLarge},
        MalformedCase{"height -2^31", Bmp(1, std::numeric_limits<qint32>::min(), 24),
                      BmpError::TooLarge},
        MalformedCase{"one pixel over the cap in RLE", rle(8193, 4096, 8, {0, 1}),
                      BmpError::TooLarge},
        MalformedCase{"used colours 4G", Bmp(1, 1, 8).used(0xFFFFFFFF).bits(QByteArray(4096, 0)),
                      BmpError::Truncated},
        MalformedCase{"bit field masks missing", Bmp(1, 1, 16).fields({0xF800}),
                      BmpError::Truncated},
        MalformedCase{"last row one byte short", Bmp(3, 2, 24).bits(QByteArray(23, 0)),
                      BmpError::Truncated},
        MalformedCase{"rows of a huge picture missing",
                      Bmp(4096, 4096, 32).bits(QByteArray(100, 0)), BmpError::Truncated}),
    ovra::test::NameFromWhat());

// Runs may move the position to the width or to the height, but nothing may be drawn there.
// Example: in a 1-row picture, the first end of line steps to row 1, which is allowed, and the
// second steps to row 2, which fails. An absolute run must carry its pad byte to an even length,
// and data that ends before the end-of-bitmap code is Truncated.
INSTANTIATE_TEST_SUITE_P(
    RunLength, BmpMalformed,
    testing::Values(
        MalformedCase{"run past the row end", rle(2, 1, 8, {3, 1, 0, 1}), BmpError::BadRle},
        MalformedCase{"absolute run past the row end", rle(2, 1, 8, {0, 3, 1, 1, 1, 0, 0, 1}),
                      BmpError::BadRle},
        MalformedCase{"run after the last row", rle(2, 1, 8, {0, 0, 1, 1, 0, 1}), BmpError::BadRle},
        MalformedCase{"end of line past the last row", rle(2, 1, 8, {0, 0, 0, 0, 0, 1}),
                      BmpError::BadRle},
        MalformedCase{"delta beyond the width", rle(2, 2, 8, {0, 2, 3, 0, 0, 1}), BmpError::BadRle},
        MalformedCase{"delta beyond the height", rle(2, 2, 8, {0, 2, 0, 3, 0, 1}),
                      BmpError::BadRle},
        MalformedCase{"no end of bitmap", rle(2, 1, 8, {2, 1}), BmpError::Truncated},
        MalformedCase{"absolute run cut short", rle(4, 1, 8, {0, 4, 1, 1}), BmpError::Truncated},
        MalformedCase{"absolute run without its pad byte", rle(4, 1, 8, {0, 3, 1, 1, 1}),
                      BmpError::Truncated},
        MalformedCase{"delta cut short", rle(2, 2, 8, {0, 2, 1}), BmpError::Truncated},
        MalformedCase{"no data at all", rle(2, 2, 8, {}), BmpError::Truncated}),
    ovra::test::NameFromWhat());

// 8192 by 4096 equals maxPixels and is accepted, while 8193 by 4096 fails among the malformed
// cases. readLayout needs only the headers, so two bytes of run data are enough.
TEST(BmpLayout, PixelCapIsInclusiveAndNegativeHeightIsTopDown) {
    BmpLayout layout;
    ASSERT_EQ(8192LL * 4096, BmpDecoder::maxPixels);
    EXPECT_EQ(BmpDecoder::readLayout(rle(8192, 4096, 8, {0, 1}), layout), BmpError::None);
    EXPECT_EQ(layout.width * layout.height, BmpDecoder::maxPixels);
    EXPECT_FALSE(layout.topDown);
    ASSERT_EQ(BmpDecoder::readLayout(QByteArray(Bmp(1, -3, 24).bits(QByteArray(12, 0))), layout),
              BmpError::None);
    EXPECT_TRUE(layout.topDown);
    EXPECT_EQ(layout.height, 3);
}
