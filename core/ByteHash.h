#pragma once

#include <QByteArrayView>

#include <cstddef>

namespace ovra {

// FNV-1a over a short byte string. The full check hashes a caption or a bitmap name for many
// controls; Qt's hash of byte arrays starts its vector machinery for each and costs more than
// the rest of such a control's checks, while these texts are a few dozen bytes at most.
inline std::size_t byteHash(QByteArrayView bytes, std::size_t seed = 0) {
    quint64 hash = 0xcbf29ce484222325ull ^ seed;
    for (const char byte : bytes) {
        hash ^= quint8(byte);
        hash *= 0x100000001b3ull;
    }
    return std::size_t(hash ^ (hash >> 32));
}

} // namespace ovra
