#pragma once

#include <QByteArrayView>
#include <QtEndian>

#include <cstddef>

namespace ovra {

namespace byte_hash {

inline quint64 mixed(quint64 hash, quint64 word) {
    hash ^= word * 0x87c37b91114253d5ull;
    hash = (hash << 31) | (hash >> 33);
    return hash * 0x4cf5ad432745937full;
}

} // namespace byte_hash

// Over a short byte string, eight bytes a step, the last step overlapping the one before. The
// full check hashes a caption or a bitmap name for many controls; Qt's hash of byte arrays
// starts its vector machinery for each, and a byte a step waits on a multiplication per byte,
// while these texts are a few dozen bytes at most.
inline std::size_t byteHash(QByteArrayView bytes, std::size_t seed = 0) {
    using namespace byte_hash;
    const char* data = bytes.data();
    const auto size = std::size_t(bytes.size());
    quint64 hash = 0x9e3779b97f4a7c15ull ^ seed ^ (quint64(size) << 56);
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8)
            hash = mixed(hash, qFromUnaligned<quint64>(data + at));
        hash = mixed(hash, qFromUnaligned<quint64>(data + size - 8));
    } else if (size >= 4) {
        hash = mixed(hash, qFromUnaligned<quint32>(data) |
                               (quint64(qFromUnaligned<quint32>(data + size - 4)) << 32));
    } else if (size > 0) {
        quint64 value = 0;
        for (std::size_t at = 0; at < size; ++at)
            value |= quint64(quint8(data[at])) << (8 * at);
        hash = mixed(hash, value);
    }
    // Every bit of the result follows every bit of the input: the callers keep the low bits.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return std::size_t(hash);
}

} // namespace ovra
