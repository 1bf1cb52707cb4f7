// The corner grid's layout over the corners asked about, and the filing of its coverers into
// cells: what is done once per screen before the search.
#include "CornerGridInline.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace ovra {

using CornerGridParts::coverersIn;
using CornerGridParts::narrowed;

namespace {

// The typical size of a coverer is taken from at most this many.
constexpr std::size_t sampledSizes = 256;
// Odd and far from any fraction of small numbers: the samples spread over all the coverers.
constexpr quint64 scattering = 0x9E3779B97F4A7C15;

// The value that sorting would put in the middle.
qint64 median(std::vector<qint64>& values) {
    if (values.empty())
        return 1;
    const auto middle = values.begin() + qsizetype(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The power of two no smaller than a size of at least 1.
int shiftAbove(qint64 size) {
    return std::bit_width(quint64(std::max<qint64>(1, size) - 1));
}

// A size of at least 1 kept to its three highest bits: screens whose narrowest controls differ
// by a little then share a layout, at the cost of filing coverers over a few more corners.
qint64 roundedDown(qint64 size) {
    const int dropped = std::max(0, int(std::bit_width(quint64(size))) - 3);
    return size >> dropped << dropped;
}

const Rect& rectOf(const Rect& rect) {
    return rect;
}

const Rect& rectOf(const CornerGrid::Entry& entry) {
    return entry.second;
}

} // namespace

// Those of both lists that cover, in drawing order, with their places in both together.
template <typename Visit>
inline void CornerGrid::forEachCoverer(const Coverers& own, const Coverers& shared, Visit visit) {
    const Entry* const first = own.entries.data();
    const Entry* const second = shared.entries.data();
    const std::size_t firstSize = own.entries.size();
    const std::size_t secondSize = shared.entries.size();
    const auto covers = [](const Coverers& list, std::size_t at) {
        return list.opaque.empty() || list.opaque[at] != 0;
    };
    std::size_t a = 0;
    std::size_t b = 0;
    while (a < firstSize && b < secondSize) {
        if (first[a].first < second[b].first) {
            if (covers(own, a))
                visit(first[a], secondSize + a);
            ++a;
        } else {
            if (covers(shared, b))
                visit(second[b], b);
            ++b;
        }
    }
    for (; a < firstSize; ++a) {
        if (covers(own, a))
            visit(first[a], secondSize + a);
    }
    for (; b < secondSize; ++b) {
        if (covers(shared, b))
            visit(second[b], b);
    }
}

// The extent of the corners asked about, and the typical size of a coverer within it.
template <typename Queries>
void CornerGrid::measureExtent(const Queries& queries, const Coverers& own,
                               const Coverers& shared) {
    layout.minX = layout.minY = std::numeric_limits<qint64>::max();
    layout.maxX = layout.maxY = std::numeric_limits<qint64>::min();
    layout.narrowest = layout.lowest = std::numeric_limits<qint64>::max();
    farthestRight = farthestBottom = std::numeric_limits<qint64>::min();
    for (const auto& query : queries) {
        const Rect& rect = rectOf(query);
        layout.minX = std::min<qint64>(layout.minX, rect.left);
        layout.maxX = std::max<qint64>(layout.maxX, rect.left);
        layout.minY = std::min<qint64>(layout.minY, rect.top);
        layout.maxY = std::max<qint64>(layout.maxY, rect.top);
        layout.narrowest = std::min(layout.narrowest, rect.width());
        layout.lowest = std::min(layout.lowest, rect.height());
        farthestRight = std::max<qint64>(farthestRight, rect.right);
        farthestBottom = std::max<qint64>(farthestBottom, rect.bottom);
    }
    // A cover holds the whole rectangle, so the corners it may cover stop the narrowest query's
    // width short of its right side, and the lowest's height short of its bottom.
    layout.narrowest = roundedDown(std::max<qint64>(1, layout.narrowest));
    layout.lowest = roundedDown(std::max<qint64>(1, layout.lowest));
    // The typical size from a sample, spread over the drawing order without a stride that sizes
    // repeating in the set could fall in step with.
    widths.clear();
    heights.clear();
    const auto sampleSize = [this](const Rect& rect) {
        if (Span span{}; clipped(rect, span)) {
            widths.push_back(span.right - span.left + 1);
            heights.push_back(span.bottom - span.top + 1);
        }
    };
    // Over both lists one after the other, leaving out those that do not cover.
    const std::size_t ownSize = own.entries.size();
    const std::size_t all = ownSize + shared.entries.size();
    if (all <= sampledSizes) {
        forEachCoverer(own, shared,
                       [&](const Entry& coverer, std::size_t) { sampleSize(coverer.second); });
    } else {
        for (std::size_t sample = 0; sample < sampledSizes; ++sample) {
            const auto at = std::size_t(quint64(sample) * scattering % all);
            const Coverers& list = at < ownSize ? own : shared;
            const std::size_t inList = at < ownSize ? at : at - ownSize;
            if (list.opaque.empty() || list.opaque[inList] != 0)
                sampleSize(list.entries[inList].second);
        }
    }
    // Twice the typical size or more: a query then mostly searches a single cell, in which a
    // typical coverer lies whole. Finer cells would spare its search a few entries, but cost it
    // another cell at each coarser level, and cost the filing more cells.
    layout.baseShiftX = shiftAbove(median(widths)) + 1;
    layout.baseShiftY = shiftAbove(median(heights)) + 1;
}

// From the finest grid, no larger than a few cells per query however small the coverers or
// wide the extent, up to one cell holding the whole extent. Aligned, the extent is widened to
// whole finest cells from 0: screens whose corners lie a little apart then share a layout.
void CornerGrid::makeLevels(std::size_t queries, bool aligned) {
    const qint64 cellLimit = std::max<qint64>(16, 4 * qint64(queries));
    const auto cellsOf = [this](int shiftX, int shiftY) {
        // In floating point: the extent of int32 coordinates squared leaves 64 bits.
        return (double((layout.maxX - layout.minX) >> shiftX) + 1) *
               (double((layout.maxY - layout.minY) >> shiftY) + 1);
    };
    const qint64 firstX = layout.minX;
    const qint64 lastX = layout.maxX;
    const qint64 firstY = layout.minY;
    const qint64 lastY = layout.maxY;
    // The finest cells stop short of 2 to the 36th: the extent stays under 2 to the 37th.
    const auto align = [&] {
        if (!aligned || lastX < firstX || lastY < firstY)
            return;
        const qint64 cellX = (qint64(1) << layout.baseShiftX) - 1;
        const qint64 cellY = (qint64(1) << layout.baseShiftY) - 1;
        layout.minX = firstX & ~cellX;
        layout.maxX = lastX | cellX;
        layout.minY = firstY & ~cellY;
        layout.maxY = lastY | cellY;
    };
    align();
    while (cellsOf(layout.baseShiftX, layout.baseShiftY) > double(cellLimit)) {
        ++layout.baseShiftX;
        ++layout.baseShiftY;
        align();
    }
    levels.clear();
    std::size_t firstCell = 0;
    for (int shift = 0;; ++shift) {
        // The extent of int32 corners is under 2 to the 33rd: one cell holds it at any shift past.
        const int shiftX = std::min(layout.baseShiftX + shift, 40);
        const int shiftY = std::min(layout.baseShiftY + shift, 40);
        const qint64 columns =
            layout.maxX < layout.minX ? 1 : ((layout.maxX - layout.minX) >> shiftX) + 1;
        const qint64 rows =
            layout.maxY < layout.minY ? 1 : ((layout.maxY - layout.minY) >> shiftY) + 1;
        levels.push_back({columns, rows, firstCell, shiftX, shiftY});
        firstCell += std::size_t(columns * rows);
        if (columns == 1 && rows == 1)
            break;
    }
}

// A span clipped to the extent lies in no cell past the last of a level. All four of its cells
// are written, those it meets first, and only those kept: the next coverer's are written over the
// rest, so that no coverer's size is branched on.
inline std::size_t CornerGrid::fileSpan(const Span& span, std::size_t coverer, qsizetype index,
                                        Filed* into) const {
    const Level& level = levels[levelFor(span)];
    const qint64 column = (span.left - layout.minX) >> level.shiftX;
    const qint64 row = (span.top - layout.minY) >> level.shiftY;
    const bool wide = ((span.right - layout.minX) >> level.shiftX) != column;
    const bool high = ((span.bottom - layout.minY) >> level.shiftY) != row;
    const std::size_t first = level.firstCell + std::size_t(row * level.columns + column);
    const std::size_t below = first + std::size_t(level.columns);
    const auto filed = [&](std::size_t cell) {
        return Filed{quint32(cell), quint32(coverer), index};
    };
    into[0] = filed(first);
    into[1] = filed(wide ? first + 1 : below);
    into[2] = filed(below);
    into[3] = filed(below + 1);
    return std::size_t(1 + wide + high + (wide && high));
}

// A coverer's sides in 16 bits from the extent's corner.
inline CoverBlocks::NarrowRect CornerGrid::narrowSidesOf(const Rect& rect) const {
    return {narrowed(rect.left - layout.minX), narrowed(rect.top - layout.minY),
            narrowed(rect.right - layout.minX), narrowed(rect.bottom - layout.minY)};
}

inline CornerGrid::Shape CornerGrid::shapeOf(const Coverers& shared) const {
    return {shared.entries.data(), shared.entries.size(), shared.opaque.data(), layout};
}

// The shared coverers' cells and 16-bit sides for the grid's present shape, in drawing order,
// each by its place in the shared list.
void CornerGrid::fileShared(const Coverers& shared) {
    SharedCells& cells = sharedCells;
    cells.shape = shapeOf(shared);
    cells.coverers = coverersIn(shared);
    if (cells.filed.size() < 4 * cells.coverers)
        cells.filed.resize(4 * cells.coverers);
    if (layout.narrow && cells.narrowSides.size() < shared.entries.size())
        cells.narrowSides.resize(shared.entries.size());
    Filed* const into = cells.filed.data();
    CoverBlocks::NarrowRect* const sides = cells.narrowSides.data();
    std::size_t filedSoFar = 0;
    forEachCoverer(Coverers{}, shared, [&](const Entry& coverer, std::size_t at) {
        if (Span span{}; clipped(coverer.second, span))
            filedSoFar += fileSpan(span, at, coverer.first, into + filedSoFar);
        if (layout.narrow)
            sides[at] = narrowSidesOf(coverer.second);
    });
    cells.filedCount = filedSoFar;
}

// The own coverers' cells, found now, merged in drawing order with the shared ones' kept cells
// (none unless `WithShared`, so that screens alone test for none), into `into`: how many.
template <bool WithShared>
std::size_t CornerGrid::fileMerged(const Coverers& own, std::size_t ownPlacesFrom, Filed* into) {
    const Filed* fromShared = sharedCells.filed.data();
    const Filed* const sharedEnd = WithShared ? fromShared + sharedCells.filedCount : fromShared;
    CoverBlocks::NarrowRect* const sides = narrowSides.data();
    const Entry* const entries = own.entries.data();
    const quint8* const opaque = own.opaque.empty() ? nullptr : own.opaque.data();
    std::size_t filedSoFar = 0;
    for (std::size_t coverer = 0; coverer < own.entries.size(); ++coverer) {
        if (opaque != nullptr && opaque[coverer] == 0)
            continue;
        const auto& [index, rect] = entries[coverer];
        if constexpr (WithShared) {
            for (; fromShared != sharedEnd && fromShared->index < index; ++fromShared)
                into[filedSoFar++] = *fromShared;
        }
        const std::size_t at = ownPlacesFrom + coverer;
        if (Span span{}; clipped(rect, span))
            filedSoFar += fileSpan(span, at, index, into + filedSoFar);
        if (layout.narrow)
            sides[at] = narrowSidesOf(rect);
    }
    for (; fromShared != sharedEnd; ++fromShared)
        into[filedSoFar++] = *fromShared;
    return filedSoFar;
}

// How many entries each cell gets, and room for them all. Each coverer's cells are found once,
// for counting and placing both, in drawing order; the shared coverers' only when the grid's
// shape differs from the last screen's that had them.
void CornerGrid::count(const Coverers& own, const Coverers& shared) {
    const std::size_t sharedPlaces = shared.entries.size();
    const bool withShared = sharedPlaces > 0;
    if (withShared && !(sharedCells.shape == shapeOf(shared)))
        fileShared(shared);
    // The list only grows, so that its room is not cleared again for each screen.
    const std::size_t coverers = coverersIn(own) + (withShared ? sharedCells.coverers : 0);
    if (filed.size() < 4 * coverers)
        filed.resize(4 * coverers);
    if (layout.narrow && narrowSides.size() < own.entries.size() + sharedPlaces)
        narrowSides.resize(own.entries.size() + sharedPlaces);
    if (layout.narrow && withShared)
        std::copy_n(sharedCells.narrowSides.begin(), sharedPlaces, narrowSides.begin());
    filedCount = withShared ? fileMerged<true>(own, sharedPlaces, filed.data())
                            : fileMerged<false>(own, 0, filed.data());
    starts.assign(levels.back().firstCell + 2, 0);
    std::size_t* const counts = starts.data() + 1;
    for (const Filed& entry : std::span(filed.data(), filedCount))
        ++counts[entry.cell];
    for (std::size_t cell = 1; cell < starts.size(); ++cell)
        starts[cell] += starts[cell - 1];
    // Coarse levels often hold nothing: queries stop below them.
    filledLevels = levels.size();
    while (filledLevels > 1 && starts[levels[filledLevels - 1].firstCell] == starts.back())
        --filledLevels;
    // The last block of the last cell reads past its end.
    const std::size_t padded =
        starts.back() + std::max(CoverBlocks::blockSize, CoverBlocks::narrowBlockSize) - 1;
    indices.resize(padded);
    if (layout.narrow) {
        for (auto* side : {&narrowLefts, &narrowTops, &narrowRights, &narrowBottoms})
            side->resize(padded);
    } else {
        for (auto* side : {&lefts, &tops, &rights, &bottoms})
            side->resize(padded);
    }
}

// Those the grid is made for: bare rectangles, and entries in drawing order.
template void CornerGrid::measureExtent(const std::span<const Rect>&, const Coverers&,
                                        const Coverers&);
template void CornerGrid::measureExtent(const std::span<const Entry>&, const Coverers&,
                                        const Coverers&);

} // namespace ovra
