#include "StackingCheck.h"

#include "ControlKind.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace ovra {

namespace {

constexpr qint32 persistentScreen = 0;

// Labels and bitmap buttons without a picture draw only their text: what lies under them shows.
bool isOpaque(qint32 kind) {
    return ControlKind::hasPreview(kind) && kind != ControlKind::Label &&
           kind != ControlKind::BitmapButton;
}

using Item = StackingCheck::Item;

bool drawnBefore(const Item& a, const Item& b) {
    return a.index < b.index;
}

// The opaque controls of one screen bucketed by the cells of a grid over the top-left corners
// of the controls asked about. A control covering another covers its top-left corner, so one
// cell answers a query. Cells are about half a typical control wide and high, so that each
// control lands in a few cells and each cell holds few; the buckets lie in one array.
class CornerGrid {
public:
    // Made again for each screen; the buffers stay, so that many small screens cost little.
    void build(std::span<const Item> queries, const std::vector<Item>& coverers) {
        measureExtent(queries, coverers);
        placed.clear();
        for (const Item& item : coverers)
            placed.emplace_back(item.index, item.rect);
        fill();
    }

    // The first control after `index` in drawing order that covers `rect` wholly, or -1.
    qsizetype coverOf(qsizetype index, const Rect& rect) const {
        const std::size_t cell = std::size_t(row(rect.top) * columns + column(rect.left));
        const auto begin = entries.begin() + qsizetype(starts[cell]);
        const auto end = entries.begin() + qsizetype(starts[cell + 1]);
        // Each bucket is in drawing order: skip to the controls drawn later.
        auto at = std::upper_bound(begin, end, index,
                                   [](qsizetype i, const Entry& e) { return i < e.first; });
        for (; at != end; ++at) {
            if (at->second.contains(rect))
                return at->first;
        }
        return -1;
    }

private:
    using Entry = std::pair<qsizetype, Rect>;

    void measureExtent(std::span<const Item> queries, const std::vector<Item>& coverers) {
        minX = minY = std::numeric_limits<qint64>::max();
        maxX = maxY = std::numeric_limits<qint64>::min();
        for (const Item& item : queries) {
            minX = std::min<qint64>(minX, item.rect.left);
            maxX = std::max<qint64>(maxX, item.rect.left);
            minY = std::min<qint64>(minY, item.rect.top);
            maxY = std::max<qint64>(maxY, item.rect.top);
        }
        widths.clear();
        heights.clear();
        for (const Item& item : coverers) {
            widths.push_back(item.rect.width());
            heights.push_back(item.rect.height());
        }
        cellWidth = std::max<qint64>(1, median(widths) / 2);
        cellHeight = std::max<qint64>(1, median(heights) / 2);
        // No more cells than a few per query, however small the controls or wide the extent.
        const qint64 cellLimit = std::max<qint64>(16, 4 * qint64(queries.size()));
        // In floating point: the extent of int32 coordinates squared leaves 64 bits.
        while ((double((maxX - minX) / cellWidth) + 1) * (double((maxY - minY) / cellHeight) + 1) >
               double(cellLimit)) {
            cellWidth *= 2;
            cellHeight *= 2;
        }
        columns = (maxX - minX) / cellWidth + 1;
        rows = (maxY - minY) / cellHeight + 1;
    }

    static qint64 median(std::vector<qint64>& values) {
        if (values.empty())
            return 1;
        const auto middle = values.begin() + qsizetype(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

    // Calls `visit` with each cell the rectangle overlaps within the grid.
    template <typename Visit> void forEachCell(const Rect& rect, Visit visit) const {
        if (rect.right <= minX || rect.left > maxX || rect.bottom <= minY || rect.top > maxY)
            return;
        const qint64 firstColumn = column(rect.left);
        const qint64 lastColumn = column(qint64(rect.right) - 1);
        const qint64 lastRow = row(qint64(rect.bottom) - 1);
        for (qint64 y = row(rect.top); y <= lastRow; ++y) {
            for (qint64 x = firstColumn; x <= lastColumn; ++x)
                visit(std::size_t(y * columns + x));
        }
    }

    // Counts first, then places: one allocation for all the buckets.
    void fill() {
        starts.assign(std::size_t(columns * rows) + 1, 0);
        for (const Entry& entry : placed)
            forEachCell(entry.second, [this](std::size_t cell) { ++starts[cell + 1]; });
        for (std::size_t cell = 1; cell < starts.size(); ++cell)
            starts[cell] += starts[cell - 1];
        entries.resize(starts.back());
        next.assign(starts.begin(), starts.end() - 1);
        for (const Entry& entry : placed)
            forEachCell(entry.second, [&](std::size_t cell) { entries[next[cell]++] = entry; });
    }

    qint64 column(qint64 x) const {
        return std::clamp<qint64>((x - minX) / cellWidth, 0, columns - 1);
    }
    qint64 row(qint64 y) const { return std::clamp<qint64>((y - minY) / cellHeight, 0, rows - 1); }

    qint64 minX = std::numeric_limits<qint64>::max();
    qint64 maxX = std::numeric_limits<qint64>::min();
    qint64 minY = std::numeric_limits<qint64>::max();
    qint64 maxY = std::numeric_limits<qint64>::min();
    qint64 cellWidth = 1;
    qint64 cellHeight = 1;
    qint64 columns = 1;
    qint64 rows = 1;
    std::vector<std::size_t> starts;
    std::vector<Entry> entries;
    std::vector<Entry> placed;
    std::vector<std::size_t> next;
    std::vector<qint64> widths;
    std::vector<qint64> heights;
};

// Looks for covers of `queries` among `shown`, both in drawing order.
// Looks for covers of the controls of one screen among those shown with them.
void findCovered(std::span<const Item> queries, const std::vector<Item>& shown, CornerGrid& grid,
                 std::vector<SetFinding>& into) {
    std::vector<Item> coverers;
    coverers.reserve(shown.size());
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(coverers),
                 [](const Item& item) { return item.opaque; });
    grid.build(queries, coverers);
    for (const Item& item : queries) {
        if (const qsizetype cover = grid.coverOf(item.index, item.rect); cover >= 0)
            into.push_back(SetFinding{FindingCode::HiddenBehindOthers,
                                      item.screen,
                                      item.index,
                                      {QString::number(cover)}});
    }
}

// Screen by screen in ascending order, each in drawing order: a counting sort, since a set has
// far fewer screens than controls. Screen numbers are counted in a flat table when their range
// is no wider than the set, as in every real set, and in a hash otherwise.
void groupByScreen(std::vector<Item>& items) {
    if (items.empty())
        return;
    const auto [lowest, highest] =
        std::minmax_element(items.begin(), items.end(),
                            [](const Item& a, const Item& b) { return a.screen < b.screen; });
    const qint64 low = lowest->screen;
    const qint64 span = qint64(highest->screen) - low + 1;
    std::vector<Item> grouped(items.size());
    if (span <= qint64(items.size())) {
        std::vector<std::size_t> starts(std::size_t(span) + 1, 0);
        for (const Item& item : items)
            ++starts[std::size_t(item.screen - low) + 1];
        for (std::size_t i = 1; i < starts.size(); ++i)
            starts[i] += starts[i - 1];
        for (const Item& item : items)
            grouped[starts[std::size_t(item.screen - low)]++] = item;
    } else {
        QHash<qint32, std::size_t> starts;
        for (const Item& item : items)
            ++starts[item.screen];
        std::vector<qint32> screens(starts.keyBegin(), starts.keyEnd());
        std::sort(screens.begin(), screens.end());
        std::size_t start = 0;
        for (const qint32 screen : screens)
            start += std::exchange(starts[screen], start);
        for (const Item& item : items)
            grouped[starts[item.screen]++] = item;
    }
    items = std::move(grouped);
}

} // namespace

void StackingCheck::note(const ControlRecord& control, qsizetype index) {
    if (!control.rect.isEmpty())
        items.push_back({index, control.rect, control.screenNumber, isOpaque(control.kind)});
}

void StackingCheck::report(std::vector<SetFinding>& into) {
    groupByScreen(items);
    const auto persistentBegin =
        std::lower_bound(items.begin(), items.end(), persistentScreen,
                         [](const Item& item, qint32 screen) { return item.screen < screen; });
    const auto persistentEnd = std::find_if(persistentBegin, items.end(), [](const Item& item) {
        return item.screen != persistentScreen;
    });
    const std::span<const Item> persistent(persistentBegin, persistentEnd);
    CornerGrid grid;
    std::vector<Item> shown;
    for (auto begin = items.begin(); begin != items.end();) {
        const auto end = std::find_if(
            begin, items.end(), [&](const Item& item) { return item.screen != begin->screen; });
        const std::span<const Item> screen(begin, end);
        shown.clear();
        if (begin->screen == persistentScreen)
            shown.assign(begin, end);
        else
            std::merge(begin, end, persistent.begin(), persistent.end(), std::back_inserter(shown),
                       drawnBefore);
        findCovered(screen, shown, grid, into);
        begin = end;
    }
}

} // namespace ovra
