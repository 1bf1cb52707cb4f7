#pragma once

#include "Rect.h"

#include <QtGlobal>

#include <cstddef>

namespace ovra {

// Compares a grid cell's entries with a rectangle a block at a time, in the widest vector
// instructions the processor has: on crowded screens the search for hidden controls spends
// most of its time here. Every width gives the same answers; the portable one runs anywhere.
class CoverBlocks {
public:
    // Entries compared at once: long enough that the loop's own work is small beside the
    // comparisons, short enough that little is compared past the first cover.
    static constexpr std::size_t blockSize = 16;

    enum class Lanes { Portable, Sse2, Avx2, Avx512 };
    static bool supports(Lanes lanes);
    static Lanes widest();

    // A cell's entries side by side: their places in drawing order and their rectangles'
    // sides, each in its own array.
    template <typename Side> struct SideColumns {
        const qsizetype* indices = nullptr;
        const Side* lefts = nullptr;
        const Side* tops = nullptr;
        const Side* rights = nullptr;
        const Side* bottoms = nullptr;
    };
    using Columns = SideColumns<qint32>;

    // Where a scan stopped: at the first entry that covers, or past the last block compared.
    struct Stop {
        std::size_t at;
        bool covers;
        friend bool operator==(const Stop&, const Stop&) = default;
    };

    // Blocks from `at` while they begin before `stop` and their first entry is drawn before
    // `before`; the last may end early, at `stop`. Entries of a block past `before` are
    // compared too: the caller weighs a cover. The columns hold blockSize - 1 entries past
    // `stop`, read and left out, so that no block is compared one by one.
    using Scan = Stop (*)(const Columns& columns, std::size_t at, std::size_t stop,
                          qsizetype before, const Rect& rect);
    // The scan in those lanes; the portable one where the processor lacks them.
    static Scan scanIn(Lanes lanes);

    // The same over sides kept in 16 bits, measured from a corner near the rectangles searched:
    // half the memory, and twice the entries compared at once. Entries are compared
    // narrowBlockSize at a time, and the columns hold narrowBlockSize - 1 entries past `stop`.
    static constexpr std::size_t narrowBlockSize = 32;
    using NarrowColumns = SideColumns<qint16>;
    struct NarrowRect {
        qint16 left;
        qint16 top;
        qint16 right;
        qint16 bottom;
    };
    using NarrowScan = Stop (*)(const NarrowColumns& columns, std::size_t at, std::size_t stop,
                                qsizetype before, const NarrowRect& rect);
    // Only where the lanes compare 16 bits more widely than 32: none for Sse2 and Portable, the
    // 32-bit scan then being as quick; the portable one when asked for Portable with `always`.
    static NarrowScan narrowScanIn(Lanes lanes, bool always = false);
};

} // namespace ovra
