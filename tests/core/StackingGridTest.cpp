// The grid finds what a walk over every control finds, while controls come and go, whatever
// their sizes and coordinates.
#include "StackingGrid.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>

using namespace ovra;

namespace {

using Id = StackingGrid::Id;

struct Shape {
    const char* what;
    qint64 low; // corners lie in [low, low + spread)
    qint64 spread;
    qint64 largest; // widest and tallest control
    int controls;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.what;
}

struct Known {
    Rect rect;
    qsizetype position;
    bool opaque;
    StackingGrid::Slot slot;
};

class GridAgainstWalk : public testing::TestWithParam<Shape> {
protected:
    qint64 below(qint64 limit) {
        return std::uniform_int_distribution<qint64>(0, limit - 1)(random);
    }

    Rect someRect() {
        const Shape& shape = GetParam();
        const qint64 left = shape.low + below(shape.spread);
        const qint64 top = shape.low + below(shape.spread);
        // Now and then exactly the rectangle of another control: stacks of equal ones.
        if (!known.empty() && below(5) == 0)
            return std::next(known.begin(), qsizetype(below(qint64(known.size()))))->second.rect;
        return Rect{clampToInt32(left), clampToInt32(top),
                    clampToInt32(left + 1 + below(shape.largest)),
                    clampToInt32(top + 1 + below(shape.largest))};
    }

    void add(Id id) {
        Rect rect = someRect();
        if (rect.isEmpty()) // clamped at the edge of the coordinates
            rect = Rect{rect.left - 1, rect.top - 1, rect.left, rect.top};
        const qsizetype position = qsizetype(below(1000));
        const bool opaque = below(3) != 0;
        known[id] = {rect, position, opaque, grid.add(id, rect, opaque)};
    }

    void removeOne() {
        const auto leaving = std::next(known.begin(), qsizetype(below(qint64(known.size()))));
        grid.remove(leaving->second.slot);
        known.erase(leaving);
    }

    std::unordered_set<Id> walkInside(const Rect& rect) const {
        std::unordered_set<Id> inside;
        for (const auto& [id, control] : known) {
            if (rect.contains(control.rect))
                inside.insert(id);
        }
        return inside;
    }

    StackingGrid::Cover walkCover(const Rect& rect, qsizetype after) const {
        StackingGrid::Cover best;
        for (const auto& [id, control] : known) {
            if (control.opaque && control.position > after && control.rect.contains(rect) &&
                control.position < best.position)
                best = {control.position, id};
        }
        return best;
    }

    std::mt19937_64 random{20261213};
    StackingGrid grid;
    std::map<Id, Known> known;
};

TEST_P(GridAgainstWalk, FindsWhatAWalkFinds) {
    Id nextId = 1;
    for (int i = 0; i < GetParam().controls; ++i)
        add(nextId++);
    int inside = 0;
    int covered = 0;
    for (int step = 0; step < 3000; ++step) {
        if (below(2) == 0 && !known.empty())
            removeOne();
        else
            add(nextId++);
        ASSERT_EQ(grid.isEmpty(), known.empty());
        if (known.empty())
            continue;
        // Both the rectangle of a control, as the live check asks, and any other.
        const auto& [id, control] =
            *std::next(known.begin(), qsizetype(below(qint64(known.size()))));
        for (const Rect& rect : {control.rect, someRect()}) {
            if (rect.isEmpty())
                continue;
            std::unordered_set<Id> found;
            grid.insideOf(rect, found);
            const std::unordered_set<Id> walked = walkInside(rect);
            ASSERT_EQ(found, walked) << "step " << step;
            StackingGrid::Cover cover;
            grid.firstCover(rect, control.position, cover,
                            [this](Id other) { return known.at(other).position; });
            const StackingGrid::Cover expected = walkCover(rect, control.position);
            ASSERT_EQ(cover.found(), expected.found()) << "step " << step;
            ASSERT_EQ(cover.position, expected.position) << "step " << step;
            inside += walked.size() > 1;
            covered += expected.found();
        }
    }
    // The shapes make both searches find something often, not only nothing.
    EXPECT_GT(inside, 300);
    EXPECT_GT(covered, 300);
}

constexpr qint64 int32Low = std::numeric_limits<qint32>::min();
constexpr qint64 int32Span = qint64(1) << 32;

const Shape shapes[] = {
    {"crowded: many controls over a small area", 0, 200, 160, 300},
    {"spread: controls from a pixel to a screen wide over a wide area", -500, 4000, 1500, 400},
    {"tiny controls crossing many cell borders", -64, 128, 20, 300},
    {"the whole coordinate range, any size", int32Low, int32Span, int32Span, 200},
    {"huge controls at the top and bottom of the range", int32Low, 64, int32Span, 200},
};

INSTANTIATE_TEST_SUITE_P(Shapes, GridAgainstWalk, testing::ValuesIn(shapes));

// A freed slot is used again, and a control removed from the middle of a cell's list leaves the
// rest of it found.
TEST(StackingGrid, RemovalFromAStackKeepsTheOthers) {
    StackingGrid grid;
    const Rect rect{10, 10, 20, 20};
    const Rect small{12, 12, 14, 14};
    std::vector<StackingGrid::Slot> filedAt;
    for (Id id = 1; id <= 5; ++id)
        filedAt.push_back(grid.add(id, rect, true));
    grid.remove(filedAt[2]); // id 3, in the middle
    grid.remove(filedAt[0]); // id 1, at the end of the list
    std::unordered_set<Id> inside;
    grid.insideOf(Rect{0, 0, 100, 100}, inside);
    EXPECT_EQ(inside, (std::unordered_set<Id>{2, 4, 5}));
    StackingGrid::Cover cover;
    grid.firstCover(small, 0, cover, [](Id id) { return qsizetype(id); });
    EXPECT_EQ(cover.id, 2u);
    EXPECT_EQ(grid.add(6, rect, true), filedAt[0]) << "the slot freed last is used first";
    grid.remove(filedAt[4]);
    grid.remove(filedAt[3]);
    grid.remove(filedAt[1]);
    grid.remove(filedAt[0]);
    EXPECT_TRUE(grid.isEmpty());
    inside.clear();
    grid.insideOf(Rect{0, 0, 100, 100}, inside);
    EXPECT_TRUE(inside.empty());
}

} // namespace
