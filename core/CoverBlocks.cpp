#include "CoverBlocks.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define OVRA_COVER_SSE2 1
#endif
// Wider lanes are compiled for their own functions only and chosen when the processor has them.
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define OVRA_COVER_WIDE 1
#endif

namespace ovra {

namespace {

using Columns = CoverBlocks::Columns;
using Stop = CoverBlocks::Stop;
constexpr std::size_t blockSize = CoverBlocks::blockSize;

// Whether the entry at `at` covers `rect`, in sides of 32 or 16 bits.
template <typename Side, typename Sides>
bool covers(const CoverBlocks::SideColumns<Side>& columns, std::size_t at, const Sides& rect) {
    return (rect.left >= columns.lefts[at]) & (rect.top >= columns.tops[at]) &
           (rect.right <= columns.rights[at]) & (rect.bottom <= columns.bottoms[at]);
}

// Whether any of a block covers `rect`. Each lane notes a side that fails, so the comparisons
// need no negation; then the block covers unless every lane failed. In integers, without
// branches and not inlined, so that the compiler compares the block in vector instructions
// rather than unrolling it into scalar ones.
[[gnu::noinline]] bool blockCovers(const Columns& columns, std::size_t at, const Rect& rect) {
    const qint32* left = columns.lefts + at;
    const qint32* top = columns.tops + at;
    const qint32* right = columns.rights + at;
    const qint32* bottom = columns.bottoms + at;
    qint32 allFail = 1;
    for (std::size_t i = 0; i < blockSize; ++i)
        allFail &= qint32(left[i] > rect.left) | qint32(top[i] > rect.top) |
                   qint32(right[i] < rect.right) | qint32(bottom[i] < rect.bottom);
    return allFail == 0;
}

Stop scanPortable(const Columns& columns, std::size_t at, std::size_t stop, qsizetype before,
                  const Rect& rect) {
    for (; at + blockSize <= stop && columns.indices[at] < before; at += blockSize) {
        if (blockCovers(columns, at, rect)) {
            while (!covers(columns, at, rect))
                ++at;
            return {at, true};
        }
    }
    if (at < stop && columns.indices[at] < before) {
        for (; at < stop; ++at) {
            if (covers(columns, at, rect))
                return {at, true};
        }
    }
    return {at, false};
}

// The lanes of a block of `Block` entries that lie before `stop`.
template <std::size_t Block = blockSize>
[[maybe_unused]] quint32 lanesBefore(std::size_t at, std::size_t stop) {
    static_assert(Block <= 32);
    return stop - at >= Block ? quint32(~quint64(0) >> (64 - Block))
                              : (quint32(1) << (stop - at)) - 1;
}

// Past the last block compared.
[[maybe_unused]] std::size_t pastLast(std::size_t at, std::size_t stop) {
    return std::min(at, stop);
}

#ifdef OVRA_COVER_SSE2
// Every x86-64 processor compares four integers at once.
__m128i loaded(const qint32* four) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(four));
}

Stop scanSse2(const Columns& columns, std::size_t at, std::size_t stop, qsizetype before,
              const Rect& rect) {
    const __m128i left = _mm_set1_epi32(rect.left);
    const __m128i top = _mm_set1_epi32(rect.top);
    const __m128i right = _mm_set1_epi32(rect.right);
    const __m128i bottom = _mm_set1_epi32(rect.bottom);
    for (; at < stop && columns.indices[at] < before; at += blockSize) {
        // One bit for each entry with a side inside the rectangle's.
        unsigned fails = 0;
        for (std::size_t four = 0; four < blockSize; four += 4) {
            const std::size_t first = at + four;
            __m128i fail = _mm_cmpgt_epi32(loaded(columns.lefts + first), left);
            fail = _mm_or_si128(fail, _mm_cmpgt_epi32(loaded(columns.tops + first), top));
            fail = _mm_or_si128(fail, _mm_cmpgt_epi32(right, loaded(columns.rights + first)));
            fail = _mm_or_si128(fail, _mm_cmpgt_epi32(bottom, loaded(columns.bottoms + first)));
            fails |= unsigned(_mm_movemask_ps(_mm_castsi128_ps(fail))) << four;
        }
        if (const unsigned covering = ~fails & lanesBefore(at, stop))
            return {at + std::size_t(std::countr_zero(covering)), true};
    }
    return {pastLast(at, stop), false};
}
#endif

#ifdef OVRA_COVER_WIDE
[[gnu::target("avx2")]] __m256i loadedEight(const qint32* eight) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(eight));
}

[[gnu::target("avx2")]] Stop scanAvx2(const Columns& columns, std::size_t at, std::size_t stop,
                                      qsizetype before, const Rect& rect) {
    const __m256i left = _mm256_set1_epi32(rect.left);
    const __m256i top = _mm256_set1_epi32(rect.top);
    const __m256i right = _mm256_set1_epi32(rect.right);
    const __m256i bottom = _mm256_set1_epi32(rect.bottom);
    for (; at < stop && columns.indices[at] < before; at += blockSize) {
        unsigned fails = 0;
        for (std::size_t eight = 0; eight < blockSize; eight += 8) {
            const std::size_t first = at + eight;
            __m256i fail = _mm256_cmpgt_epi32(loadedEight(columns.lefts + first), left);
            fail =
                _mm256_or_si256(fail, _mm256_cmpgt_epi32(loadedEight(columns.tops + first), top));
            fail = _mm256_or_si256(fail,
                                   _mm256_cmpgt_epi32(right, loadedEight(columns.rights + first)));
            fail = _mm256_or_si256(
                fail, _mm256_cmpgt_epi32(bottom, loadedEight(columns.bottoms + first)));
            fails |= unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(fail))) << eight;
        }
        if (const unsigned covering = ~fails & lanesBefore(at, stop))
            return {at + std::size_t(std::countr_zero(covering)), true};
    }
    return {pastLast(at, stop), false};
}

#endif

using NarrowColumns = CoverBlocks::NarrowColumns;
using NarrowRect = CoverBlocks::NarrowRect;
constexpr std::size_t narrowBlockSize = CoverBlocks::narrowBlockSize;

Stop scanNarrowPortable(const NarrowColumns& columns, std::size_t at, std::size_t stop,
                        qsizetype before, const NarrowRect& rect) {
    for (; at < stop && columns.indices[at] < before; at += narrowBlockSize) {
        for (std::size_t i = at; i < std::min(at + narrowBlockSize, stop); ++i) {
            if (covers(columns, i, rect))
                return {i, true};
        }
    }
    return {pastLast(at, stop), false};
}

#ifdef OVRA_COVER_WIDE
[[gnu::target("avx2")]] __m256i loadedSixteen(const qint16* sixteen) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sixteen));
}

// Each of sixteen entries all ones where it has a side inside the rectangle's.
[[gnu::target("avx2")]] __m256i narrowFails(const NarrowColumns& columns, std::size_t first,
                                            __m256i left, __m256i top, __m256i right,
                                            __m256i bottom) {
    __m256i fail = _mm256_cmpgt_epi16(loadedSixteen(columns.lefts + first), left);
    fail = _mm256_or_si256(fail, _mm256_cmpgt_epi16(loadedSixteen(columns.tops + first), top));
    fail = _mm256_or_si256(fail, _mm256_cmpgt_epi16(right, loadedSixteen(columns.rights + first)));
    return _mm256_or_si256(fail,
                           _mm256_cmpgt_epi16(bottom, loadedSixteen(columns.bottoms + first)));
}

[[gnu::target("avx2")]] Stop scanNarrowAvx2(const NarrowColumns& columns, std::size_t at,
                                            std::size_t stop, qsizetype before,
                                            const NarrowRect& rect) {
    const __m256i left = _mm256_set1_epi16(rect.left);
    const __m256i top = _mm256_set1_epi16(rect.top);
    const __m256i right = _mm256_set1_epi16(rect.right);
    const __m256i bottom = _mm256_set1_epi16(rect.bottom);
    for (; at < stop && columns.indices[at] < before; at += narrowBlockSize) {
        // Packed to bytes, the halves of each register land apart: put them back in order.
        const __m256i packed =
            _mm256_packs_epi16(narrowFails(columns, at, left, top, right, bottom),
                               narrowFails(columns, at + 16, left, top, right, bottom));
        const auto fails =
            quint32(_mm256_movemask_epi8(_mm256_permute4x64_epi64(packed, 0b11'01'10'00)));
        if (const quint32 covering = ~fails & lanesBefore<narrowBlockSize>(at, stop))
            return {at + std::size_t(std::countr_zero(covering)), true};
    }
    return {pastLast(at, stop), false};
}

// Sixteen 32-bit sides a register, or 32 of 16 bits.
template <typename Side> constexpr std::size_t lanesOf = 64 / sizeof(Side);

template <typename Side> [[gnu::target("avx512f,avx512bw")]] __m512i spread(Side side) {
    if constexpr (sizeof(Side) == 2)
        return _mm512_set1_epi16(side);
    else
        return _mm512_set1_epi32(side);
}

// Of the lanes in `mask`, those whose side is at most the value's, or at least.
template <typename Side>
[[gnu::target("avx512f,avx512bw")]] quint64 atMost(quint64 mask, const Side* sides, __m512i value) {
    if constexpr (sizeof(Side) == 2)
        return _mm512_mask_cmple_epi16_mask(__mmask32(mask), _mm512_loadu_si512(sides), value);
    else
        return _mm512_mask_cmple_epi32_mask(__mmask16(mask), _mm512_loadu_si512(sides), value);
}

template <typename Side>
[[gnu::target("avx512f,avx512bw")]] quint64 atLeast(quint64 mask, const Side* sides,
                                                    __m512i value) {
    if constexpr (sizeof(Side) == 2)
        return _mm512_mask_cmpge_epi16_mask(__mmask32(mask), _mm512_loadu_si512(sides), value);
    else
        return _mm512_mask_cmpge_epi32_mask(__mmask16(mask), _mm512_loadu_si512(sides), value);
}

// A whole block in one register per side; each comparison narrows the mask of the last.
template <typename Side, typename Sides>
[[gnu::target("avx512f,avx512bw")]] Stop scanAvx512(const CoverBlocks::SideColumns<Side>& columns,
                                                    std::size_t at, std::size_t stop,
                                                    qsizetype before, const Sides& rect) {
    constexpr std::size_t lanes = lanesOf<Side>;
    static_assert(lanes == (sizeof(Side) == 2 ? narrowBlockSize : blockSize));
    const __m512i left = spread<Side>(rect.left);
    const __m512i top = spread<Side>(rect.top);
    const __m512i right = spread<Side>(rect.right);
    const __m512i bottom = spread<Side>(rect.bottom);
    for (; at < stop && columns.indices[at] < before; at += lanes) {
        quint64 covering = lanesBefore<lanes>(at, stop);
        covering = atMost(covering, columns.lefts + at, left);
        covering = atMost(covering, columns.tops + at, top);
        covering = atLeast(covering, columns.rights + at, right);
        covering = atLeast(covering, columns.bottoms + at, bottom);
        if (covering)
            return {at + std::size_t(std::countr_zero(covering)), true};
    }
    return {pastLast(at, stop), false};
}
#endif

} // namespace

bool CoverBlocks::supports(Lanes lanes) {
    switch (lanes) {
    case Lanes::Portable:
        return true;
    case Lanes::Sse2:
#ifdef OVRA_COVER_SSE2
        return true;
#else
        return false;
#endif
    case Lanes::Avx2:
    case Lanes::Avx512:
#ifdef OVRA_COVER_WIDE
        __builtin_cpu_init();
        // Byte and word lanes too, for the 16-bit sides.
        return lanes == Lanes::Avx2
                   ? __builtin_cpu_supports("avx2")
                   : __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
        return false;
#endif
    }
    return false;
}

CoverBlocks::Lanes CoverBlocks::widest() {
    for (const Lanes lanes : {Lanes::Avx512, Lanes::Avx2, Lanes::Sse2}) {
        if (supports(lanes))
            return lanes;
    }
    return Lanes::Portable;
}

CoverBlocks::NarrowScan CoverBlocks::narrowScanIn(Lanes lanes, bool always) {
    if (!supports(lanes))
        return always ? scanNarrowPortable : nullptr;
    switch (lanes) {
#ifdef OVRA_COVER_WIDE
    case Lanes::Avx2:
        return scanNarrowAvx2;
    case Lanes::Avx512:
        return scanAvx512<qint16, NarrowRect>;
#endif
    case Lanes::Portable:
        return always ? scanNarrowPortable : nullptr;
    default:
        return nullptr;
    }
}

CoverBlocks::Scan CoverBlocks::scanIn(Lanes lanes) {
    if (!supports(lanes))
        return scanPortable;
    switch (lanes) {
#ifdef OVRA_COVER_SSE2
    case Lanes::Sse2:
        return scanSse2;
#endif
#ifdef OVRA_COVER_WIDE
    case Lanes::Avx2:
        return scanAvx2;
    case Lanes::Avx512:
        return scanAvx512<qint32, Rect>;
#endif
    default:
        return scanPortable;
    }
}

} // namespace ovra
