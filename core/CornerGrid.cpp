#include "CornerGrid.h"

#include "CornerGridInline.h"

#include <algorithm>
#include <limits>

namespace ovra {

using CornerGridParts::coverersIn;
using CornerGridParts::narrowLimit;

namespace {

// Screens with fewer coverers keep 32-bit sides: their cells are short, and a wider block would
// mostly read past a cell's end.
constexpr std::size_t narrowFrom = 1024;

// Those of the list drawn after `index`.
CornerGrid::Coverers drawnAfter(const CornerGrid::Coverers& list, qsizetype index) {
    const auto first = std::size_t(
        std::partition_point(list.entries.begin(), list.entries.end(),
                             [&](const CornerGrid::Entry& entry) { return entry.first < index; }) -
        list.entries.begin());
    return {list.entries.subspan(first),
            list.opaque.empty() ? list.opaque : list.opaque.subspan(first)};
}

} // namespace

void CornerGrid::build(std::span<const Rect> queries, std::span<const Entry> coverers) {
    measureExtent(queries, Coverers{coverers}, Coverers{});
    layout.narrow = false;
    makeLevels(queries.size());
    fill(coverers);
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
