#pragma once

#include "CoverBlocks.h"
#include "Rect.h"

#include <QtGlobal>

#include <span>
#include <utility>
#include <vector>

namespace ovra {

// Finds, for a rectangle, the first rectangle drawn after it that covers it wholly.
//
// A rectangle covering another covers its top-left corner, so the grids lie over the corners
// of the rectangles asked about, and a coverer over the corners it may cover: from its own to
// the narrowest query's width and the lowest query's height inside its far sides. There are
// several grids, each with cells twice as wide and high as the one before; a coverer goes into
// the finest grid whose cells are at least the size of those corners, touching at most four. So
// memory follows the number of coverers whatever their sizes, and a query looks at one cell in each
// grid. The finest cells are about twice as wide and high as the corners a typical coverer may
// cover, so that most queries search a single cell, and no grid has more cells than a few per
// query.
class CornerGrid {
public:
    // A rectangle with its place in drawing order.
    using Entry = std::pair<qsizetype, Rect>;
    // Controls in drawing order, of which those marked opaque cover; all of them where no marks
    // are given.
    struct Coverers {
        std::span<const Entry> entries;
        std::span<const quint8> opaque = {}; // one a control, beside `entries`
    };

    // Compares entries in the widest lanes the processor has, unless told which.
    explicit CornerGrid(CoverBlocks::Lanes lanes = CoverBlocks::widest())
        : scan(CoverBlocks::scanIn(lanes)), narrowScan(CoverBlocks::narrowScanIn(lanes)) {}

    // Made again for each screen; the buffers stay, so that many small screens cost little.
    // Both lists are in drawing order.
    void build(std::span<const Rect> queries, std::span<const Entry> coverers);

    // The first coverer after `index` in drawing order that covers `rect` wholly, or -1.
    // `rect` must be one of the queries the grid was built for.
    qsizetype coverOf(qsizetype index, const Rect& rect) const;

    // Every query's first cover at once, into `covers` (-1 for none), in one pass from the last
    // in drawing order back: each cell then holds just the coverers drawn after the query, the
    // earliest first, so its first that covers is the one sought, with no walk or search for
    // where they begin. Both lists are in drawing order; the grid is made anew for them, and
    // answers coverOf() only once built again.
    void coversOf(std::span<const Entry> queries, std::span<const Entry> coverers,
                  std::vector<qsizetype>& covers);
    // The same, the coverers being those of two lists each in drawing order, such as a screen's
    // own controls and those shown on every screen: they are merged as they are filed, so that no
    // merged list is written.
    void coversOf(std::span<const Entry> queries, Coverers own, Coverers shared,
                  std::vector<qsizetype>& covers);
    // The cells the shared list's coverers go into are kept for the next screen of the same
    // shape, the list being taken as unchanged while it lies at the same place: forget them
    // before a list there may have changed.
    void forgetShared() { sharedCells.shape = {}; }

    // What the grid holds: cells and bucket entries over all levels.
    qsizetype cellCount() const { return qsizetype(starts.size()) - 1; }
    qsizetype entryCount() const { return starts.empty() ? 0 : qsizetype(starts.back()); }

private:
    struct Level {
        qint64 columns;
        qint64 rows;
        std::size_t firstCell;
        int shiftX; // cells are 2 to these powers wide and high
        int shiftY;
    };
    struct Span {
        qint64 left;
        qint64 top;
        qint64 right; // inclusive
        qint64 bottom;
    };

    template <typename Queries>
    void measureExtent(const Queries& queries, const Coverers& own, const Coverers& shared);
    void makeLevels(std::size_t queries, bool aligned = false);
    bool clipped(const Rect& rect, Span& into) const;
    std::size_t levelFor(const Span& span) const;
    // A cell a coverer goes into.
    struct Filed {
        quint32 cell;    // a screen has fewer than a billion controls, and a few cells each
        quint32 coverer; // its place in the coverers' lists, one after the other
        qsizetype index; // and in drawing order, read without going to the coverer
    };
    std::size_t fileSpan(const Span& span, std::size_t coverer, qsizetype index, Filed* into) const;
    template <typename Visit> void forEachCornerCell(const Span& span, Visit visit) const;
    CoverBlocks::Columns columns() const;
    CoverBlocks::NarrowColumns narrowColumns() const;
    bool fitsNarrow() const;
    void fill(std::span<const Entry> coverers);
    void count(const Coverers& own, const Coverers& shared);
    void fileShared(const Coverers& shared);
    template <bool WithShared>
    std::size_t fileMerged(const Coverers& own, std::size_t ownPlacesFrom, Filed* into);
    CoverBlocks::NarrowRect narrowSidesOf(const Rect& rect) const;
    template <typename Visit>
    static void forEachCoverer(const Coverers& own, const Coverers& shared, Visit visit);
    struct Places {
        qsizetype* indices;
        qint32* lefts;
        qint32* tops;
        qint32* rights;
        qint32* bottoms;
        qint16* narrowLefts;
        qint16* narrowTops;
        qint16* narrowRights;
        qint16* narrowBottoms;
        const CoverBlocks::NarrowRect* narrowSides;
        // The coverers' lists, the shared one first: a coverer's place is in both together, so
        // that the shared coverers keep theirs from screen to screen.
        const Entry* shared;
        std::size_t sharedSize;
        const Entry* own;
    };
    Places places(const Coverers& own, const Coverers& shared);
    template <bool Narrow>
    static void place(const Places& into, std::size_t at, const Filed& entry);
    template <bool Narrow>
    void sweep(std::span<const Entry> queries, const Coverers& own, const Coverers& shared,
               std::vector<qsizetype>& covers);
    template <typename Scan, typename Columns, typename Sides>
    qsizetype firstFiledCover(const Span& span, Scan scanning, const Columns& sides,
                              const Sides& rect) const;
    qsizetype firstCoverIn(const CoverBlocks::Columns& columns, std::size_t cell, qsizetype index,
                           bool inOrder, const Rect& rect, qsizetype before) const;

    CoverBlocks::Scan scan;
    CoverBlocks::NarrowScan narrowScan; // none where the lanes gain nothing by it
    // Where the corners asked about lie and how the grid is cut over them.
    struct Layout {
        qint64 minX = 0;
        qint64 maxX = -1;
        qint64 minY = 0;
        qint64 maxY = -1;
        int baseShiftX = 0;
        int baseShiftY = 0;
        // The narrowest and lowest query: a cover's corners end this far inside it.
        qint64 narrowest = 1;
        qint64 lowest = 1;
        // Sides kept in 16 bits from the extent's corner, where every query's fit: the sweep
        // then files these instead.
        bool narrow = false;
        bool operator==(const Layout&) const = default;
    };
    Layout layout;
    // The farthest right and bottom sides asked about: whether the sides fit in 16 bits.
    qint64 farthestRight = 0;
    qint64 farthestBottom = 0;
    std::vector<Level> levels;
    std::size_t filledLevels = 0; // the levels up to the coarsest holding an entry
    std::vector<std::size_t> starts;
    // The buckets' entries, side by side: their places in drawing order and their rectangles'
    // sides, each in its own array so that the search compares several at once.
    std::vector<qsizetype> indices;
    std::vector<qint32> lefts;
    std::vector<qint32> tops;
    std::vector<qint32> rights;
    std::vector<qint32> bottoms;
    // The same sides in 16 bits, where the layout is narrow.
    std::vector<qint16> narrowLefts;
    std::vector<qint16> narrowTops;
    std::vector<qint16> narrowRights;
    std::vector<qint16> narrowBottoms;
    std::vector<CoverBlocks::NarrowRect> narrowSides; // each coverer's, by its place
    std::vector<std::size_t> next;
    // Where each cell's entries drawn after the latest control asked about begin. Queries come
    // in drawing order, so each cell is walked forward once instead of searched for every query;
    // one out of order is searched for.
    mutable std::vector<std::size_t> afterLatest;
    mutable qsizetype latestAsked = -1;
    std::vector<Filed> filed;
    std::size_t filedCount = 0; // of `filed`, the rest being room
    std::vector<qint64> widths;
    std::vector<qint64> heights;

    // What a shared coverer's cells depend on: the list and the grid's layout.
    struct Shape {
        const Entry* entries = nullptr;
        std::size_t size = 0;
        const quint8* opaque = nullptr;
        Layout layout;
        bool operator==(const Shape&) const = default;
    };
    Shape shapeOf(const Coverers& shared) const;
    // The shared list's cells, in drawing order, and its 16-bit sides, for the shape last filed.
    struct SharedCells {
        Shape shape;
        std::vector<Filed> filed;
        std::size_t filedCount = 0;
        std::size_t coverers = 0;
        std::vector<CoverBlocks::NarrowRect> narrowSides;
    };
    SharedCells sharedCells;
};

} // namespace ovra
