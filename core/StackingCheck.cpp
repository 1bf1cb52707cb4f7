#include "StackingCheck.h"

#include "ControlKind.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace ovra {

namespace {

constexpr qint32 persistentScreen = 0;

// Labels and bitmap buttons without a picture draw only their text: what lies under them shows.
bool isOpaque(qint32 kind) {
    return ControlKind::hasPreview(kind) && kind != ControlKind::Label &&
           kind != ControlKind::BitmapButton;
}

// Buckets of coverers by the cells of a grid over the top-left corners of the controls asked
// about. A control covering another covers its top-left corner, so one cell answers a query.
class CornerGrid {
public:
    CornerGrid(ControlView controls, const std::vector<qsizetype>& queries) : controls(controls) {
        for (const qsizetype index : queries) {
            const Rect& rect = at(index).rect;
            minX = std::min<qint64>(minX, rect.left);
            maxX = std::max<qint64>(maxX, rect.left);
            minY = std::min<qint64>(minY, rect.top);
            maxY = std::max<qint64>(maxY, rect.top);
        }
        side = std::clamp<qint64>(qint64(std::ceil(std::sqrt(double(queries.size())))), 1, 1024);
        cellWidth = std::max<qint64>(1, (maxX - minX) / side + 1);
        cellHeight = std::max<qint64>(1, (maxY - minY) / side + 1);
        cells.resize(std::size_t(side * side));
    }

    void insert(qsizetype index) {
        const Rect& rect = at(index).rect;
        const qint64 firstColumn = column(rect.left);
        const qint64 lastColumn = column(qint64(rect.right) - 1);
        const qint64 firstRow = row(rect.top);
        const qint64 lastRow = row(qint64(rect.bottom) - 1);
        if (rect.right <= minX || rect.left > maxX || rect.bottom <= minY || rect.top > maxY)
            return;
        for (qint64 y = firstRow; y <= lastRow; ++y) {
            for (qint64 x = firstColumn; x <= lastColumn; ++x)
                cells[std::size_t(y * side + x)].push_back(index);
        }
    }

    // The first control after `index` in drawing order that covers it wholly, or -1.
    qsizetype coverOf(qsizetype index) const {
        const Rect& rect = at(index).rect;
        qsizetype best = -1;
        for (const qsizetype other : cells[std::size_t(row(rect.top) * side + column(rect.left))]) {
            if (other > index && (best < 0 || other < best) && at(other).rect.contains(rect))
                best = other;
        }
        return best;
    }

private:
    const ControlRecord& at(qsizetype index) const { return controls[std::size_t(index)]; }
    qint64 column(qint64 x) const {
        return std::clamp<qint64>((x - minX) / cellWidth, 0, side - 1);
    }
    qint64 row(qint64 y) const { return std::clamp<qint64>((y - minY) / cellHeight, 0, side - 1); }

    ControlView controls;
    qint64 minX = std::numeric_limits<qint64>::max();
    qint64 maxX = std::numeric_limits<qint64>::min();
    qint64 minY = std::numeric_limits<qint64>::max();
    qint64 maxY = std::numeric_limits<qint64>::min();
    qint64 side = 1;
    qint64 cellWidth = 1;
    qint64 cellHeight = 1;
    std::vector<std::vector<qsizetype>> cells;
};

// Looks for covers of `queries` among `shown`, both in drawing order.
void findCovered(ControlView controls, const std::vector<qsizetype>& queries,
                 const std::vector<qsizetype>& shown, std::vector<SetFinding>& into) {
    if (queries.empty())
        return;
    CornerGrid grid(controls, queries);
    for (const qsizetype index : shown) {
        if (isOpaque(controls[std::size_t(index)].kind))
            grid.insert(index);
    }
    for (const qsizetype index : queries) {
        if (const qsizetype cover = grid.coverOf(index); cover >= 0)
            into.push_back(SetFinding{FindingCode::HiddenBehindOthers,
                                      controls[std::size_t(index)].screenNumber,
                                      index,
                                      {QString::number(cover)}});
    }
}

std::vector<qsizetype> merged(const std::vector<qsizetype>& a, const std::vector<qsizetype>& b) {
    std::vector<qsizetype> result;
    result.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(result));
    return result;
}

} // namespace

void StackingCheck::find(ControlView controls, std::vector<SetFinding>& into) {
    std::map<qint32, std::vector<qsizetype>> byScreen;
    for (qsizetype index = 0; index < qsizetype(controls.size()); ++index) {
        const ControlRecord& control = controls[std::size_t(index)];
        if (!control.rect.isEmpty())
            byScreen[control.screenNumber].push_back(index);
    }
    const std::vector<qsizetype> persistent = byScreen[persistentScreen];
    for (const auto& [screen, indices] : byScreen) {
        const std::vector<qsizetype> shown =
            screen == persistentScreen ? indices : merged(indices, persistent);
        findCovered(controls, indices, shown, into);
    }
}

} // namespace ovra
