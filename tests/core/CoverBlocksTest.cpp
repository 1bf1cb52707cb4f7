#include "CoverBlocks.h"

#include "CornerGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <span>
#include <string>

using namespace ovra;

namespace {

using Lanes = CoverBlocks::Lanes;
constexpr qint32 lowest = std::numeric_limits<qint32>::min();
constexpr qint32 highest = std::numeric_limits<qint32>::max();

std::string nameOf(Lanes lanes) {
    switch (lanes) {
    case Lanes::Portable:
        return "Portable";
    case Lanes::Sse2:
        return "Sse2";
    case Lanes::Avx2:
        return "Avx2";
    case Lanes::Avx512:
        return "Avx512";
    }
    return "?";
}

// A cell's entries with sides on, just inside and just outside the rectangle's, and at the
// ends of int32, so that a comparison off by one or unsigned shows.
struct Cell {
    std::vector<qsizetype> indices;
    std::vector<qint32> lefts, tops, rights, bottoms;
    CoverBlocks::Columns columns() const {
        return {indices.data(), lefts.data(), tops.data(), rights.data(), bottoms.data()};
    }
};

Cell makeCell(const Rect& rect, std::size_t size, int coversInThousand, std::mt19937& random) {
    const auto pick = [&random](std::vector<qint32> values) {
        return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
    };
    // A side that holds the rectangle's: on it or beyond it, up to the end of int32.
    const auto atOrBelow = [&](qint32 side) {
        return side == lowest ? lowest : pick({side, side - 1, lowest});
    };
    const auto atOrAbove = [&](qint32 side) {
        return side == highest ? highest : pick({side, side + 1, highest});
    };
    // A side that misses by one, or by as much as int32 allows.
    const auto above = [&](qint32 side) { return pick({side + 1, highest}); };
    const auto below = [&](qint32 side) { return pick({side - 1, lowest}); };
    Cell cell;
    qsizetype index = 0;
    for (std::size_t i = 0; i < size; ++i) {
        index += 1 + std::uniform_int_distribution<qsizetype>(0, 3)(random);
        cell.indices.push_back(index);
        cell.lefts.push_back(atOrBelow(rect.left));
        cell.tops.push_back(atOrBelow(rect.top));
        cell.rights.push_back(atOrAbove(rect.right));
        cell.bottoms.push_back(atOrAbove(rect.bottom));
        if (std::uniform_int_distribution<int>(0, 999)(random) < coversInThousand)
            continue;
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
            cell.lefts.back() = above(rect.left);
            break;
        case 1:
            cell.tops.back() = above(rect.top);
            break;
        case 2:
            cell.rights.back() = below(rect.right);
            break;
        default:
            cell.bottoms.back() = below(rect.bottom);
        }
    }
    // What a block reads past the end covers, and is left out.
    for (std::size_t i = 1; i < CoverBlocks::blockSize; ++i) {
        cell.indices.push_back(index + qsizetype(i));
        cell.lefts.push_back(lowest);
        cell.tops.push_back(lowest);
        cell.rights.push_back(highest);
        cell.bottoms.push_back(highest);
    }
    return cell;
}

bool coversPlainly(const Cell& cell, std::size_t at, const Rect& rect) {
    return cell.lefts[at] <= rect.left && cell.tops[at] <= rect.top &&
           cell.rights[at] >= rect.right && cell.bottoms[at] >= rect.bottom;
}

// What a scan must answer, one entry at a time, `before` weighed at each block's start.
CoverBlocks::Stop scannedPlainly(const Cell& cell, std::size_t at, std::size_t stop,
                                 qsizetype before, const Rect& rect,
                                 std::size_t blockSize = CoverBlocks::blockSize) {
    for (; at < stop && cell.indices[at] < before; at += blockSize) {
        for (std::size_t i = at; i < std::min(at + blockSize, stop); ++i) {
            if (coversPlainly(cell, i, rect))
                return {i, true};
        }
    }
    return {std::min(at, stop), false};
}

class CoverBlockLanes : public testing::TestWithParam<Lanes> {
protected:
    void SetUp() override {
        if (!CoverBlocks::supports(GetParam()))
            GTEST_SKIP() << "this processor lacks " << nameOf(GetParam());
    }
};

// Cells of `size` entries around each rectangle, covers rare or common, scanned from random
// starts to random ends, within a block or at its end, and bounds: `scanned` stops where a scan
// entry by entry in blocks of `blockSize` stops. Returns how many of them stopped at a cover.
template <typename Scanned>
int expectPlainStops(std::span<const Rect> rects, std::size_t size, std::size_t blockSize,
                     unsigned seed, Scanned scanned) {
    std::mt19937 random(seed);
    int covered = 0;
    for (const Rect& rect : rects) {
        for (const int coversInThousand : {0, 5, 60, 500}) {
            const Cell cell = makeCell(rect, size, coversInThousand, random);
            for (int trial = 0; trial < 40; ++trial) {
                const std::size_t at =
                    std::uniform_int_distribution<std::size_t>(0, size * 3 / 5)(random);
                const std::size_t stop = std::uniform_int_distribution<std::size_t>(
                    at, cell.indices.size() - (CoverBlocks::blockSize - 1))(random);
                const qsizetype before =
                    trial % 4 == 0
                        ? std::numeric_limits<qsizetype>::max()
                        : std::uniform_int_distribution<qsizetype>(0, qsizetype(size) * 3)(random);
                const CoverBlocks::Stop expected =
                    scannedPlainly(cell, at, stop, before, rect, blockSize);
                covered += expected.covers;
                EXPECT_EQ(scanned(cell, at, stop, before, rect), expected)
                    << "from " << at << " to " << stop << " before " << before << " in "
                    << coversInThousand << "/1000";
            }
        }
    }
    return covered;
}

// Each width of lanes stops where a scan entry by entry stops, for rectangles anywhere in the
// int32 range.
TEST_P(CoverBlockLanes, StopsWhereAPlainScanStops) {
    const CoverBlocks::Scan scan = CoverBlocks::scanIn(GetParam());
    // Missing sides lie one past the rectangle's: none of these reaches the ends of int32 there.
    const Rect rects[] = {{10, 20, 30, 40},
                          {-5, -7, 0, 0},
                          {lowest + 1, lowest + 1, highest - 1, highest - 1},
                          {lowest + 1, -3, highest - 1, 9},
                          {100, 100, 101, 101}};
    const int covered = expectPlainStops(
        rects, 200, CoverBlocks::blockSize, 17,
        [&](const Cell& cell, std::size_t at, std::size_t stop, qsizetype before,
            const Rect& rect) { return scan(cell.columns(), at, stop, before, rect); });
    EXPECT_GT(covered, 100); // the cases reach covers, not only ends
}

// A cell's sides in 16 bits, as the grid keeps them: those beyond held at -1 and 32,767.
struct NarrowCell {
    std::vector<qsizetype> indices;
    std::vector<qint16> lefts, tops, rights, bottoms;
    explicit NarrowCell(const Cell& cell) : indices(cell.indices) {
        const auto narrowed = [](const std::vector<qint32>& sides) {
            std::vector<qint16> into;
            for (const qint32 side : sides)
                into.push_back(qint16(std::clamp<qint32>(side, -1, 32'767)));
            return into;
        };
        lefts = narrowed(cell.lefts);
        tops = narrowed(cell.tops);
        rights = narrowed(cell.rights);
        bottoms = narrowed(cell.bottoms);
        // The narrow blocks read further past the end.
        for (std::size_t i = CoverBlocks::blockSize; i < CoverBlocks::narrowBlockSize; ++i) {
            indices.push_back(indices.back() + 1);
            for (auto* side : {&lefts, &tops})
                side->push_back(-1);
            for (auto* side : {&rights, &bottoms})
                side->push_back(32'767);
        }
    }
    CoverBlocks::NarrowColumns columns() const {
        return {indices.data(), lefts.data(), tops.data(), rights.data(), bottoms.data()};
    }
};

// The 16-bit scans stop where a scan entry by entry stops over the 32-bit sides, rectangles
// reaching from 0 to 32,766, sides on, beside and far beyond theirs.
TEST_P(CoverBlockLanes, NarrowStopsWhereAPlainScanStops) {
    const CoverBlocks::NarrowScan scan = CoverBlocks::narrowScanIn(GetParam(), true);
    if (scan == nullptr)
        GTEST_SKIP() << nameOf(GetParam()) << " keeps 32-bit sides";
    const Rect rects[] = {{10, 20, 30, 40},
                          {0, 0, 1, 1},
                          {0, 0, 32'766, 32'766},
                          {32'765, 3, 32'766, 9},
                          {100, 100, 101, 101}};
    const int covered = expectPlainStops(
        rects, 300, CoverBlocks::narrowBlockSize, 23,
        [&](const Cell& cell, std::size_t at, std::size_t stop, qsizetype before,
            const Rect& rect) {
            const CoverBlocks::NarrowRect narrowRect{qint16(rect.left), qint16(rect.top),
                                                     qint16(rect.right), qint16(rect.bottom)};
            return scan(NarrowCell(cell).columns(), at, stop, before, narrowRect);
        });
    EXPECT_GT(covered, 100);
}

// Random rectangles of mixed sizes, some beyond any screen, some empty: a grid comparing in these
// lanes finds for every rectangle the first later coverer that holds it, as an exhaustive search.
TEST_P(CoverBlockLanes, GridFindsWhatAnExhaustiveSearchFinds) {
    struct Layout {
        int count;
        qint32 spread;
        qint32 largest;
        bool someEmpty;
    };
    for (const Layout layout : {Layout{3000, 1000, 200, false}, Layout{2000, 200, 120, true},
                                Layout{1500, 100'000, 40'000, false}, Layout{800, 50, 50, true}}) {
        std::mt19937 random(unsigned(layout.count));
        const auto below = [&random](qint32 limit) {
            return std::uniform_int_distribution<qint32>(0, limit - 1)(random);
        };
        std::vector<Rect> rects;
        std::vector<CornerGrid::Entry> coverers;
        for (int i = 0; i < layout.count; ++i) {
            const qint32 left = below(layout.spread);
            const qint32 top = below(layout.spread);
            if (below(50) == 0)
                rects.push_back(Rect{lowest, -5, highest, highest});
            else if (layout.someEmpty && below(40) == 0) // no width, or no height
                rects.push_back(below(2) ? Rect{left, top, left, top + 9}
                                         : Rect{left, top, left + 9, top});
            else
                rects.push_back(Rect::fromSize(left, top, 1 + below(layout.largest),
                                               1 + below(layout.largest)));
            if (below(4) != 0 && !rects.back().isEmpty())
                coverers.emplace_back(qsizetype(i), rects.back());
        }
        CornerGrid grid(GetParam());
        grid.build(rects, coverers);
        int hidden = 0;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            qsizetype expected = -1;
            for (const auto& [index, cover] : coverers) {
                // An empty rectangle shows nothing, so nothing hides it.
                if (index > qsizetype(i) && !rects[i].isEmpty() && cover.contains(rects[i])) {
                    expected = index;
                    break;
                }
            }
            hidden += expected >= 0;
            ASSERT_EQ(grid.coverOf(qsizetype(i), rects[i]), expected)
                << i << " of " << layout.count << " spread " << layout.spread;
        }
        EXPECT_GT(hidden, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, CoverBlockLanes,
                         testing::Values(Lanes::Portable, Lanes::Sse2, Lanes::Avx2, Lanes::Avx512),
                         [](const testing::TestParamInfo<Lanes>& info) {
                             return nameOf(info.param);
                         });

// The default is the widest the processor has, and never one it lacks.
TEST(CoverBlocks, WidestIsSupported) {
    EXPECT_TRUE(CoverBlocks::supports(CoverBlocks::widest()));
    EXPECT_TRUE(CoverBlocks::supports(Lanes::Portable));
    for (const Lanes wider : {Lanes::Sse2, Lanes::Avx2, Lanes::Avx512}) {
        if (CoverBlocks::supports(wider)) {
            EXPECT_GE(int(CoverBlocks::widest()), int(wider)) << nameOf(wider);
        }
    }
}

} // namespace
