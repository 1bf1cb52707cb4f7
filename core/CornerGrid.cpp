#include "CornerGrid.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace ovra {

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

// Sides kept in 16 bits lie from -1 to this from the extent's corner, those beyond held at the
// nearer end: a query's sides lie strictly between, so a side held compares with them as it was.
constexpr qint64 narrowLimit = 32767;

qint16 narrowed(qint64 side) {
    return qint16(std::clamp<qint64>(side, -1, narrowLimit));
}

// Screens with fewer coverers keep 32-bit sides: their cells are short, and a wider block would
// mostly read past a cell's end.
constexpr std::size_t narrowFrom = 1024;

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

} // namespace

// The search's helpers are declared inline: the library is built position-independent, where
// GCC inlines no other member function into its callers.
//
// The corners within the extent that `rect` covers, if any.
inline bool CornerGrid::clipped(const Rect& rect, Span& into) const {
    into.left = std::max<qint64>(rect.left, layout.minX);
    into.top = std::max<qint64>(rect.top, layout.minY);
    into.right = std::min<qint64>(qint64(rect.right) - layout.narrowest, layout.maxX);
    into.bottom = std::min<qint64>(qint64(rect.bottom) - layout.lowest, layout.maxY);
    return into.left <= into.right && into.top <= into.bottom;
}

namespace {

const Rect& rectOf(const Rect& rect) {
    return rect;
}

const Rect& rectOf(const CornerGrid::Entry& entry) {
    return entry.second;
}

// Those of the list drawn after `index`.
CornerGrid::Coverers drawnAfter(const CornerGrid::Coverers& list, qsizetype index) {
    const auto first = std::size_t(
        std::partition_point(list.entries.begin(), list.entries.end(),
                             [&](const CornerGrid::Entry& entry) { return entry.first < index; }) -
        list.entries.begin());
    return {list.entries.subspan(first),
            list.opaque.empty() ? list.opaque : list.opaque.subspan(first)};
}

std::size_t coverersIn(const CornerGrid::Coverers& list) {
    if (list.opaque.empty())
        return list.entries.size();
    return std::size_t(std::count_if(list.opaque.begin(), list.opaque.end(),
                                     [](quint8 opaque) { return opaque != 0; }));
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

void CornerGrid::build(std::span<const Rect> queries, std::span<const Entry> coverers) {
    measureExtent(queries, Coverers{coverers}, Coverers{});
    layout.narrow = false;
    makeLevels(queries.size());
    fill(coverers);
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

// The finest level whose cells are no smaller than the span, where it meets at most four: the
// doublings its width and height need beyond the finest cells.
inline std::size_t CornerGrid::levelFor(const Span& span) const {
    const int wider = std::bit_width(quint64(span.right - span.left)) - layout.baseShiftX;
    const int higher = std::bit_width(quint64(span.bottom - span.top)) - layout.baseShiftY;
    return std::size_t(std::clamp(std::max(wider, higher), 0, int(levels.size()) - 1));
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

// Counts first, then places: one allocation for all the buckets, each in drawing order.
void CornerGrid::fill(std::span<const Entry> coverers) {
    count(Coverers{coverers}, Coverers{});
    next.assign(starts.begin(), starts.end() - 1);
    afterLatest = next;
    latestAsked = std::numeric_limits<qsizetype>::min();
    const Places into = places(Coverers{coverers}, Coverers{});
    for (std::size_t entry = 0; entry < filedCount; ++entry)
        place<false>(into, next[filed[entry].cell]++, filed[entry]);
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

// Whether every side asked about lies within 16 bits of the extent's corner, short of the
// largest value, which stands for any beyond.
inline bool CornerGrid::fitsNarrow() const {
    return narrowScan != nullptr && farthestRight - layout.minX < narrowLimit &&
           farthestBottom - layout.minY < narrowLimit;
}

// The arrays' starts once, before a loop that writes them: the compiler cannot tell that the
// writes leave the vectors' own pointers alone, and would read them again after each.
inline CornerGrid::Places CornerGrid::places(const Coverers& own, const Coverers& shared) {
    return {indices.data(),       lefts.data(),       tops.data(),           rights.data(),
            bottoms.data(),       narrowLefts.data(), narrowTops.data(),     narrowRights.data(),
            narrowBottoms.data(), narrowSides.data(), shared.entries.data(), shared.entries.size(),
            own.entries.data()};
}

template <bool Narrow>
inline void CornerGrid::place(const Places& into, std::size_t at, const Filed& entry) {
    const std::size_t coverer = entry.coverer;
    into.indices[at] = entry.index;
    if constexpr (Narrow) {
        const CoverBlocks::NarrowRect& sides = into.narrowSides[coverer];
        into.narrowLefts[at] = sides.left;
        into.narrowTops[at] = sides.top;
        into.narrowRights[at] = sides.right;
        into.narrowBottoms[at] = sides.bottom;
    } else {
        const Rect& rect = coverer < into.sharedSize ? into.shared[coverer].second
                                                     : into.own[coverer - into.sharedSize].second;
        into.lefts[at] = rect.left;
        into.tops[at] = rect.top;
        into.rights[at] = rect.right;
        into.bottoms[at] = rect.bottom;
    }
}

// The first entry of the cell drawn after `index` and before `before` that covers `rect`.
inline qsizetype CornerGrid::firstCoverIn(const CoverBlocks::Columns& columns, std::size_t cell,
                                          qsizetype index, bool inOrder, const Rect& rect,
                                          qsizetype before) const {
    const std::size_t stop = starts[cell + 1];
    std::size_t at = 0;
    if (inOrder) {
        at = afterLatest[cell];
        while (at < stop && indices[at] <= index)
            ++at;
        afterLatest[cell] = at;
    } else {
        at = std::size_t(std::upper_bound(indices.begin() + qsizetype(starts[cell]),
                                          indices.begin() + qsizetype(stop), index) -
                         indices.begin());
    }
    // Blocks of a fixed size, compared several at once, the last cut short at the cell's end.
    // Drawn after `before` is too late: a block's first entry tells, which costs less than
    // seeking the bound.
    if (at == stop)
        return -1;
    const CoverBlocks::Stop blocks = scan(columns, at, stop, before, rect);
    if (!blocks.covers)
        return -1;
    const qsizetype found = indices[blocks.at];
    return found < before ? found : -1;
}

// The cell holding the span's corner in each level that may hold a cover: a cover is no smaller
// than the rectangle within the extent, so it lies in no finer level than the rectangle would.
// The corner's cell in the finest grid, and in each coarser one by halving: no division per
// level.
template <typename Visit>
inline void CornerGrid::forEachCornerCell(const Span& span, Visit visit) const {
    const qint64 x = span.left - layout.minX;
    const qint64 y = span.top - layout.minY;
    for (std::size_t at = levelFor(span); at < filledLevels; ++at) {
        const Level& level = levels[at];
        visit(level.firstCell +
              std::size_t((y >> level.shiftY) * level.columns + (x >> level.shiftX)));
    }
}

inline CoverBlocks::Columns CornerGrid::columns() const {
    return {indices.data(), lefts.data(), tops.data(), rights.data(), bottoms.data()};
}

inline CoverBlocks::NarrowColumns CornerGrid::narrowColumns() const {
    return {indices.data(), narrowLefts.data(), narrowTops.data(), narrowRights.data(),
            narrowBottoms.data()};
}

qsizetype CornerGrid::coverOf(qsizetype index, const Rect& rect) const {
    qsizetype first = std::numeric_limits<qsizetype>::max();
    Span span{};
    if (!clipped(rect, span))
        return -1;
    const CoverBlocks::Columns sides = columns();
    const bool inOrder = index >= latestAsked;
    if (inOrder)
        latestAsked = index;
    forEachCornerCell(span, [&](std::size_t cell) {
        const qsizetype found = firstCoverIn(sides, cell, index, inOrder, rect, first);
        if (found >= 0)
            first = found;
    });
    return first == std::numeric_limits<qsizetype>::max() ? -1 : first;
}

// Filed from the back, each cell's entries from `next` on are those drawn after the query.
void CornerGrid::coversOf(std::span<const Entry> queries, std::span<const Entry> coverers,
                          std::vector<qsizetype>& covers) {
    coversOf(queries, Coverers{coverers}, Coverers{}, covers);
}

void CornerGrid::coversOf(std::span<const Entry> queries, Coverers own, Coverers shared,
                          std::vector<qsizetype>& covers) {
    covers.clear();
    if (queries.empty())
        return;
    // Those drawn before every query cover none: in sets whose screens follow each other, all the
    // persistent controls.
    own = drawnAfter(own, queries[0].first);
    shared = drawnAfter(shared, queries[0].first);
    measureExtent(queries, own, shared);
    makeLevels(queries.size(), true);
    layout.narrow = fitsNarrow() && own.entries.size() + shared.entries.size() >= narrowFrom &&
                    coverersIn(own) + coverersIn(shared) >= narrowFrom;
    count(own, shared);
    next.assign(starts.begin() + 1, starts.end());
    covers.resize(queries.size());
    if (layout.narrow)
        sweep<true>(queries, own, shared, covers);
    else
        sweep<false>(queries, own, shared, covers);
}

// The queries from the last, each after the coverers drawn after it are placed.
template <bool Narrow>
void CornerGrid::sweep(std::span<const Entry> queries, const Coverers& own, const Coverers& shared,
                       std::vector<qsizetype>& covers) {
    const CoverBlocks::Columns wide = columns();
    const CoverBlocks::NarrowColumns narrowed = narrowColumns();
    const Places into = places(own, shared);
    const Filed* const filedCells = filed.data();
    std::size_t* const nextIn = next.data();
    std::size_t placed = filedCount;
    for (std::size_t query = queries.size(); query-- > 0;) {
        const auto& [index, rect] = queries[query];
        // A control never covers itself: its own entry is filed after its query.
        for (; placed > 0 && filedCells[placed - 1].index > index; --placed) {
            const Filed& entry = filedCells[placed - 1];
            place<Narrow>(into, --nextIn[entry.cell], entry);
        }
        Span span{};
        if (!clipped(rect, span))
            covers[query] = -1;
        else if constexpr (Narrow)
            covers[query] =
                firstFiledCover(span, narrowScan, narrowed,
                                CoverBlocks::NarrowRect{qint16(rect.left - layout.minX),
                                                        qint16(rect.top - layout.minY),
                                                        qint16(rect.right - layout.minX),
                                                        qint16(rect.bottom - layout.minY)});
        else
            covers[query] = firstFiledCover(span, scan, wide, rect);
    }
}

// The first entry filed so far that covers the rectangle of `span`, in `sides` as the entries
// keep them: in each cell the earliest lie first.
template <typename Scan, typename Columns, typename Sides>
inline qsizetype CornerGrid::firstFiledCover(const Span& span, Scan scanning, const Columns& sides,
                                             const Sides& rect) const {
    qsizetype first = std::numeric_limits<qsizetype>::max();
    forEachCornerCell(span, [&](std::size_t cell) {
        const std::size_t begin = next[cell];
        const std::size_t stop = starts[cell + 1];
        if (begin == stop)
            return;
        const CoverBlocks::Stop blocks = scanning(sides, begin, stop, first, rect);
        if (blocks.covers)
            first = std::min(first, indices[blocks.at]);
    });
    return first == std::numeric_limits<qsizetype>::max() ? -1 : first;
}

} // namespace ovra
