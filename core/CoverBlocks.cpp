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
constexpr unsigned wholeBlock = (1u << blockSize) - 1;

bool covers(const Columns& columns, std::size_t at, const Rect& rect) {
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

// The lanes of a block that lie before `stop`.
[[maybe_unused]] unsigned lanesBefore(std::size_t at, std::size_t stop) {
    return stop - at >= blockSize ? wholeBlock : (1u << (stop - at)) - 1;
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

// A whole block in one register per side; each comparison narrows the mask of the last.
[[gnu::target("avx512f")]] Stop scanAvx512(const Columns& columns, std::size_t at, std::size_t stop,
                                           qsizetype before, const Rect& rect) {
    const __m512i left = _mm512_set1_epi32(rect.left);
    const __m512i top = _mm512_set1_epi32(rect.top);
    const __m512i right = _mm512_set1_epi32(rect.right);
    const __m512i bottom = _mm512_set1_epi32(rect.bottom);
    static_assert(blockSize == 16, "one register of sixteen lanes a side");
    for (; at < stop && columns.indices[at] < before; at += blockSize) {
        __mmask16 covering = __mmask16(lanesBefore(at, stop));
        covering =
            _mm512_mask_cmple_epi32_mask(covering, _mm512_loadu_si512(columns.lefts + at), left);
        covering =
            _mm512_mask_cmple_epi32_mask(covering, _mm512_loadu_si512(columns.tops + at), top);
        covering =
            _mm512_mask_cmpge_epi32_mask(covering, _mm512_loadu_si512(columns.rights + at), right);
        covering = _mm512_mask_cmpge_epi32_mask(covering, _mm512_loadu_si512(columns.bottoms + at),
                                                bottom);
        if (covering)
            return {at + std::size_t(std::countr_zero(unsigned(covering))), true};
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
        return lanes == Lanes::Avx2 ? __builtin_cpu_supports("avx2")
                                    : __builtin_cpu_supports("avx512f");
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
        return scanAvx512;
#endif
    default:
        return scanPortable;
    }
}

} // namespace ovra
