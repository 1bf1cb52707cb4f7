#include "BmpDecoder.h"

#include <cstdint>
#include <cstdlib>

// Whatever the bytes, decoding must end cleanly; a picture that decodes has the size its
// header gives, within the pixel cap, and only opaque pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ovra::PixelBuffer pixels;
    if (ovra::BmpDecoder::decode(bytes, pixels) != ovra::BmpError::None) {
        if (!pixels.argb.empty())
            std::abort();
        return 0;
    }
    ovra::BmpLayout layout;
    if (ovra::BmpDecoder::readLayout(bytes, layout) != ovra::BmpError::None ||
        layout.width != pixels.width || layout.height != pixels.height ||
        qint64(pixels.argb.size()) != layout.width * layout.height ||
        qint64(pixels.argb.size()) > ovra::BmpDecoder::maxPixels)
        std::abort();
    for (const quint32 pixel : pixels.argb)
        if (pixel >> 24 != 0xFF)
            std::abort();
    return 0;
}
