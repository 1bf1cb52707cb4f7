#include "WorstSeverities.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ovra;

namespace {

constexpr auto error = FindingSeverity::Error;
constexpr auto warning = FindingSeverity::Warning;
constexpr auto note = FindingSeverity::Note;

} // namespace

// Whatever order the findings of a control come in, the worst is kept, and the count follows
// marks that come and go, including a mark set again or taken from a control that had none.
TEST(WorstSeverities, KeepsTheWorstOfEachControlAndCountsTheMarked) {
    struct Case {
        const char* name;
        std::vector<FindingSeverity> found;
        FindingSeverity kept;
    };
    const Case cases[] = {
        {"worse later", {note, warning, error}, error},
        {"worse first", {error, note, warning}, error},
        {"only notes", {note, note}, note},
        {"warning among notes", {note, warning, note}, warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorstSeverities worst;
        for (const FindingSeverity severity : c.found)
            worst.keep(7, severity);
        EXPECT_EQ(worst.find(7), c.kept);
        EXPECT_EQ(worst.at(7), c.kept);
        EXPECT_EQ(worst.size(), 1u);
    }
    WorstSeverities worst{{3, warning}, {9, note}};
    worst.set(3, error);
    EXPECT_EQ(worst.size(), 2u) << "a mark changed is still one mark";
    worst.set(9, std::nullopt);
    worst.set(100000, std::nullopt);
    EXPECT_EQ(worst.size(), 1u);
    EXPECT_FALSE(worst.contains(9));
    EXPECT_FALSE(worst.contains(100000));
    EXPECT_EQ(worst.span(), 10u) << "taking a mark from an unmarked control grows nothing";
    EXPECT_THROW((void)worst.at(9), std::out_of_range);
    EXPECT_FALSE(worst.contains(0)) << "no control has id 0";
    worst.clear();
    EXPECT_TRUE(worst.empty());
    EXPECT_FALSE(worst.contains(3));
}

// The controls whose mark differs between two tables of different lengths, in both directions,
// and each control visited once in ascending id.
TEST(WorstSeverities, ListsTheControlsWhoseMarkDiffers) {
    const WorstSeverities before{{1, error}, {4, warning}, {5, note}};
    const WorstSeverities after{{1, error}, {4, note}, {12, error}};
    EXPECT_EQ(before.differences(after), (std::vector<ControlId>{4, 5, 12}));
    EXPECT_EQ(after.differences(before), (std::vector<ControlId>{4, 5, 12}));
    EXPECT_TRUE(before.differences(before).empty());
    EXPECT_FALSE(before == after);
    WorstSeverities taken = after;
    taken.set(12, std::nullopt);
    EXPECT_EQ(taken, (WorstSeverities{{1, error}, {4, note}}))
        << "a longer table whose extra places hold no mark is the same marks";
    std::vector<std::pair<ControlId, FindingSeverity>> visited;
    after.forEach(
        [&](ControlId id, FindingSeverity severity) { visited.emplace_back(id, severity); });
    EXPECT_EQ(visited, (std::vector<std::pair<ControlId, FindingSeverity>>{
                           {1, error}, {4, note}, {12, error}}));
}
