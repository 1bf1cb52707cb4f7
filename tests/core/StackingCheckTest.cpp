#include "StackingCheck.h"

#include "ControlKind.h"
#include "ControlRecord.h"
#include "CornerGrid.h"
#include "KnownKinds.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <random>
#include <tuple>

using namespace ovra;

namespace {

constexpr qint32 huge = 1'000'000'000;
const KindFacts kinds = test::knownKinds();

struct Shape {
    const char* what;
    int controls;
    int hugeInPercent; // controls covering about everything
    qint32 spread;     // small controls lie in [0, spread)
    qint32 largest;    // widest and tallest small control
    int screens;
    bool screensInTurn = false; // each screen's controls after the last one's
    bool oneSize = false;       // every small control `largest` wide and high
    qint32 origin = 0;          // small controls lie from here on
    int giants = 0;             // opaque controls as large as int32 allows
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.what;
}

std::vector<ControlRecord> makeSet(const Shape& shape, unsigned seed) {
    std::mt19937 random(seed);
    const auto below = [&random](qint64 limit) {
        return qint32(std::uniform_int_distribution<qint64>(0, limit - 1)(random));
    };
    const qint32 kinds[] = {ControlKind::Toolpath, ControlKind::Dro, ControlKind::Label,
                            ControlKind::BitmapButton, ControlKind::Led};
    std::vector<ControlRecord> set(std::size_t(shape.controls));
    for (ControlRecord& control : set) {
        control.kind = kinds[below(5)];
        control.screenNumber = below(shape.screens);
        if (below(100) < shape.hugeInPercent) {
            // Some reach the int32 limits, some stop just short of a corner.
            control.rect = {-huge - below(2), -huge, huge + below(2), below(2) ? huge : 5};
        } else {
            const qint32 left = shape.origin + below(shape.spread);
            const qint32 top = shape.origin + below(shape.spread);
            const qint32 width = shape.oneSize ? shape.largest : 1 + below(shape.largest);
            const qint32 height = shape.oneSize ? shape.largest : 1 + below(shape.largest);
            control.rect = Rect::fromSize(left, top, width, height);
        }
    }
    for (int giant = 0; giant < shape.giants; ++giant) {
        ControlRecord& control = set[std::size_t(below(shape.controls))];
        control.kind = ControlKind::Toolpath;
        control.rect = {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::min(),
                        std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::max()};
    }
    if (shape.screensInTurn)
        std::stable_sort(set.begin(), set.end(),
                         [](const ControlRecord& a, const ControlRecord& b) {
                             return a.screenNumber < b.screenNumber;
                         });
    return set;
}

std::vector<SetFinding> checked(const std::vector<ControlRecord>& set, StackingCheck& check) {
    for (std::size_t i = 0; i < set.size(); ++i)
        check.note(set[i], qsizetype(i), kinds.checksOf(set[i].kind).opaque);
    std::vector<SetFinding> findings;
    check.report(findings);
    return findings;
}

// Each control the check finds hidden, with its cover, in order.
std::vector<std::pair<qsizetype, qsizetype>> coveredByCheck(const std::vector<ControlRecord>& set) {
    StackingCheck check;
    std::vector<std::pair<qsizetype, qsizetype>> found;
    for (const SetFinding& finding : checked(set, check))
        found.emplace_back(finding.control, finding.arguments.at(0).toLongLong());
    std::sort(found.begin(), found.end());
    return found;
}

// What the check must find, the slow way: the first opaque control drawn later on the same
// screen, or among the persistent controls, that holds the whole rectangle.
std::vector<std::pair<qsizetype, qsizetype>>
coveredBruteForce(const std::vector<ControlRecord>& set) {
    std::vector<std::pair<qsizetype, qsizetype>> covered;
    const auto opaque = [](qint32 kind) {
        return kind != ControlKind::Label && kind != ControlKind::BitmapButton;
    };
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (set[i].rect.isEmpty())
            continue;
        for (std::size_t j = i + 1; j < set.size(); ++j) {
            const bool shownTogether =
                set[j].screenNumber == set[i].screenNumber || set[j].screenNumber == 0;
            if (shownTogether && opaque(set[j].kind) && !set[j].rect.isEmpty() &&
                set[j].rect.contains(set[i].rect)) {
                covered.emplace_back(qsizetype(i), qsizetype(j));
                break;
            }
        }
    }
    std::sort(covered.begin(), covered.end());
    return covered;
}

const Shape shapes[] = {
    {"a real screen", 400, 0, 1024, 200, 4},
    {"crowded, much stacking", 600, 0, 100, 60, 3},
    {"scattered specks under huge controls", 600, 40, 100'000, 2, 3},
    {"mostly huge", 300, 80, 5000, 800, 2},
    {"one screen, mixed sizes", 500, 10, 3000, 2000, 1},
    {"screens in turn, persistent first", 800, 5, 300, 120, 4, true},
    // A cover then lies exactly on what it covers: its corners end exactly one size inside it.
    {"all of one size", 800, 0, 40, 12, 3, false, true},
    {"one size, one screen", 600, 0, 25, 5, 1, false, true},
    {"at the top of int32", 700, 0, 300, 150, 2, false, false, qint32(2'147'483'647 - 500)},
    {"at the bottom of int32", 700, 0, 300, 150, 2, false, false, qint32(-2'147'483'647 - 1), 2},
    {"one giant over many screens", 1500, 0, 400, 100, 40, false, false, 0, 1},
};

class StackingShapes : public testing::TestWithParam<Shape> {};

// Every control hidden is found, behind the first control drawn over it, whatever the sizes.
TEST_P(StackingShapes, FindsWhatAnExhaustiveSearchFinds) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::vector<ControlRecord> set = makeSet(GetParam(), seed);
        EXPECT_EQ(coveredByCheck(set), coveredBruteForce(set));
    }
}

// The memory of the search follows the number of controls: huge controls no longer enter
// every cell of the grid.
TEST_P(StackingShapes, GridHoldsAFewEntriesPerControl) {
    const std::vector<ControlRecord> set = makeSet(GetParam(), 7);
    StackingCheck check;
    checked(set, check);
    EXPECT_LE(check.largestGrid(), 12 * qsizetype(set.size()));
}

// The grid walks its cells forward while the queries come in drawing order; queries out of
// that order, or asked again, still find the first cover after them.
TEST_P(StackingShapes, GridAnswersQueriesInAnyOrder) {
    const std::vector<ControlRecord> set = makeSet(GetParam(), 11);
    std::vector<Rect> rects;
    std::vector<CornerGrid::Entry> coverers;
    for (std::size_t i = 0; i < set.size(); ++i) {
        rects.push_back(set[i].rect);
        if (kinds.checksOf(set[i].kind).opaque)
            coverers.emplace_back(qsizetype(i), set[i].rect);
    }
    CornerGrid grid;
    grid.build(rects, coverers);
    std::vector<qsizetype> inOrder;
    for (std::size_t i = 0; i < rects.size(); ++i)
        inOrder.push_back(grid.coverOf(qsizetype(i), rects[i]));
    ASSERT_GT(std::count_if(inOrder.begin(), inOrder.end(), [](qsizetype c) { return c >= 0; }), 0);
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    // Half the set in drawing order first, so that the cells' walks are well along.
    grid.build(rects, coverers);
    for (std::size_t i = 0; i < rects.size() / 2; ++i)
        grid.coverOf(qsizetype(i), rects[i]);
    for (const std::size_t i : order)
        EXPECT_EQ(grid.coverOf(qsizetype(i), rects[i]), inOrder[i]) << i;
}

// The sweep from the back answers each query as the plain grid does, with coverers that are
// not asked about among them (the persistent controls) and a grid kept from a larger screen.
TEST_P(StackingShapes, SweepFindsWhatTheGridFinds) {
    const std::vector<ControlRecord> set = makeSet(GetParam(), 13);
    CornerGrid sweep;
    qsizetype found = 0;
    for (const qint32 screen : {0, 1}) {
        SCOPED_TRACE(screen);
        std::vector<CornerGrid::Entry> queries;
        std::vector<Rect> rects;
        std::vector<CornerGrid::Entry> coverers;
        for (std::size_t i = 0; i < set.size(); ++i) {
            const qint32 shownOn = set[i].screenNumber;
            if (shownOn == screen) {
                queries.emplace_back(qsizetype(i), set[i].rect);
                rects.push_back(set[i].rect);
            }
            if ((shownOn == screen || shownOn == 0) && kinds.checksOf(set[i].kind).opaque)
                coverers.emplace_back(qsizetype(i), set[i].rect);
        }
        std::vector<qsizetype> swept;
        sweep.coversOf(queries, coverers, swept);
        // The screen's own controls and the persistent ones as two lists, each marked with the
        // controls that cover: merged as they are filed, they answer as the merged list.
        std::vector<CornerGrid::Entry> persistent;
        std::vector<quint8> ownMarks;
        std::vector<quint8> persistentMarks;
        for (std::size_t i = 0; i < set.size(); ++i) {
            const quint8 opaque = kinds.checksOf(set[i].kind).opaque ? 1 : 0;
            if (set[i].screenNumber == screen)
                ownMarks.push_back(opaque);
            else if (set[i].screenNumber == 0) {
                persistent.emplace_back(qsizetype(i), set[i].rect);
                persistentMarks.push_back(opaque);
            }
        }
        std::vector<qsizetype> twoLists;
        sweep.coversOf(queries, {queries, ownMarks}, {persistent, persistentMarks}, twoLists);
        EXPECT_EQ(twoLists, swept);
        if (queries.empty()) {
            EXPECT_TRUE(swept.empty());
            continue;
        }
        CornerGrid grid;
        grid.build(rects, coverers);
        ASSERT_EQ(swept.size(), queries.size());
        for (std::size_t i = 0; i < queries.size(); ++i) {
            const auto& [index, rect] = queries[i];
            EXPECT_EQ(swept[i], grid.coverOf(index, rect)) << index;
            found += swept[i] >= 0;
        }
    }
    EXPECT_GT(found, 0);
}

// A crowded screen under persistent controls, thousands of coverers, whose queries lie within
// 16 bits of their corner: the search then keeps the sides in 16 bits, those beyond held at its
// ends. Last, a long control reaching `reach` past that corner, and a persistent one over all
// of it but its last column: at 32,767 and beyond, the sides no longer fit.
TEST(StackingCheck, CrowdedScreenFindsWhatAnExhaustiveSearchFinds) {
    constexpr qint32 origin = -20'000;
    for (const qint32 reach : {30'000, 32'766, 32'767, 32'768, 40'000}) {
        SCOPED_TRACE(reach);
        std::mt19937 random{unsigned(reach)};
        const auto below = [&random](qint32 limit) {
            return std::uniform_int_distribution<qint32>(0, limit - 1)(random);
        };
        std::vector<ControlRecord> set(2'600);
        for (ControlRecord& control : set) {
            control.kind = below(5) == 0 ? ControlKind::Label : ControlKind::Dro;
            control.screenNumber = below(8) == 0 ? 0 : 1;
            control.rect = Rect::fromSize(origin + below(2'000), origin + below(2'000),
                                          1 + below(300), 1 + below(300));
            // Persistent controls reaching far past the screen's corners, either way.
            if (control.screenNumber == 0 && below(3) == 0)
                control.rect = {origin - 1 - below(2) * 900'000'000, origin + below(1'000),
                                origin + 33'000 + below(2) * 900'000'000, origin + 1'500};
        }
        ControlRecord longOne;
        longOne.kind = ControlKind::Dro;
        longOne.screenNumber = 1;
        longOne.rect = {origin, origin + 10, origin + reach, origin + 20};
        ControlRecord allButItsEnd = longOne;
        allButItsEnd.screenNumber = 0;
        allButItsEnd.rect = {origin - 5, origin, origin + reach - 1, origin + 100};
        set.push_back(longOne);
        set.push_back(allButItsEnd);
        const std::vector<std::pair<qsizetype, qsizetype>> found = coveredByCheck(set);
        const std::vector<std::pair<qsizetype, qsizetype>> expected = coveredBruteForce(set);
        EXPECT_GT(expected.size(), 500u);
        EXPECT_EQ(found, expected);
    }
}

// Findings come screen by screen, the lowest number first, each screen's in drawing order,
// however the set interleaves its screens and however far apart their numbers lie.
TEST(StackingCheck, ReportsScreenByScreenInDrawingOrder) {
    struct Screens {
        const char* what;
        std::vector<qint32> numbers; // a control's screen is one of these
        bool inTurn;                 // each screen's controls after the last one's
    };
    const Screens cases[] = {
        {"interleaved", {0, 1, 2, 3, 4}, false},
        {"in turn", {0, 1, 2, 3, 4}, true},
        {"in turn, persistent not first", {-3, -1, 0, 2, 7}, true},
        {"interleaved, numbers far apart", {-2'000'000'000, 0, 5, 900'000, 2'000'000'000}, false},
        {"interleaved, no persistent screen", {3, 9, 4}, false},
    };
    for (const Screens& screens : cases) {
        SCOPED_TRACE(screens.what);
        std::mt19937 random(17);
        std::vector<ControlRecord> set(900);
        for (ControlRecord& control : set) {
            control.kind = random() % 4 == 0 ? ControlKind::Label : ControlKind::Dro;
            control.screenNumber = screens.numbers[random() % screens.numbers.size()];
            control.rect = Rect::fromSize(qint32(random() % 200), qint32(random() % 200),
                                          1 + qint32(random() % 80), 1 + qint32(random() % 80));
        }
        if (screens.inTurn)
            std::stable_sort(set.begin(), set.end(), [](const auto& a, const auto& b) {
                return a.screenNumber < b.screenNumber;
            });
        StackingCheck check;
        std::vector<std::tuple<qint32, qsizetype, qsizetype>> found;
        for (const SetFinding& finding : checked(set, check))
            found.emplace_back(finding.screen, finding.control,
                               finding.arguments.at(0).toLongLong());
        std::vector<std::tuple<qint32, qsizetype, qsizetype>> expected;
        for (const auto& [control, cover] : coveredBruteForce(set))
            expected.emplace_back(set[std::size_t(control)].screenNumber, control, cover);
        std::sort(expected.begin(), expected.end());
        EXPECT_GT(expected.size(), 100u);
        EXPECT_EQ(found, expected);
    }
}

// Screens drawn among the persistent controls, whose grids have the same shape or differ in one
// thing the persistent controls' cells depend on: where the screen's controls lie, their sizes,
// the narrowest and lowest of them, and whether their sides fit in 16 bits. Screen s's controls
// are moved and sized by s, so each screen's grid differs from the last one's.
TEST(StackingCheck, ScreensOfEqualAndDifferingShapesFindWhatAnExhaustiveSearchFinds) {
    struct ScreenShapes {
        const char* what;
        qint32 shift = 0;      // screen s's controls lie from s * shift
        qint32 spreadStep = 0; // over 600 + s * spreadStep
        qint32 sizeStep = 0;   // up to 60 + s * sizeStep wide and high
        qint32 thinStep = 0;   // a third 40 - s * thinStep wide
        qint32 flatStep = 0;   // a third 40 - s * flatStep high
        bool farOnOdd = false; // one control on odd screens reaching past 16 bits
    };
    const ScreenShapes cases[] = {
        {"the same shape"},
        {"moved", 300},
        {"moved a little", 7},
        {"spread wider", 0, 400},
        {"larger controls", 0, 0, 70},
        {"narrower controls", 0, 0, 0, 9},
        {"lower controls", 0, 0, 0, 0, 9},
        {"sides in 16 bits or not", 0, 0, 0, 0, 0, true},
    };
    constexpr int screens = 5;
    for (const ScreenShapes& shapes : cases) {
        SCOPED_TRACE(shapes.what);
        std::mt19937 random(23);
        const auto below = [&random](qint32 limit) {
            return std::uniform_int_distribution<qint32>(0, limit - 1)(random);
        };
        std::vector<ControlRecord> set(4'000);
        for (std::size_t at = 0; at < set.size(); ++at) {
            ControlRecord& control = set[at];
            control.kind = below(6) == 0 ? ControlKind::Label : ControlKind::Dro;
            // Each screen's first control before every persistent one: all screens then see the
            // same persistent controls drawn after their own.
            const qint32 screen = at < screens - 1 ? qint32(at) + 1 : below(screens);
            control.screenNumber = screen;
            // Persistent controls over all screens, larger than the screens' own.
            const qint32 s = screen == 0 ? below(screens) : screen;
            const qint32 origin = s * shapes.shift;
            const qint32 spread = 600 + s * shapes.spreadStep;
            const qint32 largest = (screen == 0 ? 3 : 1) * (60 + s * shapes.sizeStep);
            qint32 width = 1 + below(largest);
            qint32 height = 1 + below(largest);
            if (screen != 0 && below(3) == 0) {
                width = shapes.thinStep > 0 ? 40 - s * shapes.thinStep : width;
                height = shapes.flatStep > 0 ? 40 - s * shapes.flatStep : height;
            }
            control.rect =
                Rect::fromSize(origin + below(spread), origin + below(spread), width, height);
        }
        for (qint32 screen = 1; shapes.farOnOdd && screen < screens; screen += 2) {
            ControlRecord far;
            far.kind = ControlKind::Dro;
            far.screenNumber = screen;
            far.rect = Rect::fromSize(10, 10, 40'000, 30);
            set.insert(set.begin() + screen * 500, far);
        }
        const std::vector<std::pair<qsizetype, qsizetype>> found = coveredByCheck(set);
        const std::vector<std::pair<qsizetype, qsizetype>> expected = coveredBruteForce(set);
        const auto persistentCovers =
            std::count_if(expected.begin(), expected.end(), [&](const auto& covered) {
                const auto& [control, cover] = covered;
                return set[std::size_t(control)].screenNumber != 0 &&
                       set[std::size_t(cover)].screenNumber == 0;
            });
        EXPECT_GT(persistentCovers, 200);
        EXPECT_EQ(found, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, StackingShapes, testing::ValuesIn(shapes), [](const testing::TestParamInfo<Shape>& info) {
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

} // namespace
