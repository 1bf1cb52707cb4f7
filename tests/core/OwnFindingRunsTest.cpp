// Controls with the same findings alone share one run; a run no control uses is let go, and
// its number serves the next new one without mixing up the runs still in use.
#include "OwnFindingRuns.h"

#include <gtest/gtest.h>

#include <set>

using namespace ovra;

namespace {

std::vector<SetFinding> findings(std::initializer_list<std::pair<FindingCode, QStringList>> made) {
    std::vector<SetFinding> all;
    for (const auto& [code, arguments] : made)
        all.push_back(SetFinding{code, 3, 7, arguments});
    return all;
}

std::vector<OwnFindingRuns::Finding>
kept(std::initializer_list<std::pair<FindingCode, QStringList>> made) {
    std::vector<OwnFindingRuns::Finding> all;
    for (const auto& [code, arguments] : made)
        all.push_back({code, arguments});
    return all;
}

TEST(OwnFindingRuns, EqualFindingsShareARunAndDifferentOnesDoNot) {
    OwnFindingRuns runs;
    auto none = findings({});
    EXPECT_EQ(runs.use(none), OwnFindingRuns::none);
    auto first = findings({{FindingCode::EmptySize, {"0x0"}}});
    auto same = findings({{FindingCode::EmptySize, {"0x0"}}});
    auto otherText = findings({{FindingCode::EmptySize, {"0x1"}}});
    auto otherCode = findings({{FindingCode::UnknownKind, {"0x0"}}});
    auto longer = findings({{FindingCode::EmptySize, {"0x0"}}, {FindingCode::UnknownKind, {}}});
    const OwnFindingRuns::Run a = runs.use(first);
    EXPECT_EQ(runs.use(same), a);
    const OwnFindingRuns::Run b = runs.use(otherText);
    const OwnFindingRuns::Run c = runs.use(otherCode);
    const OwnFindingRuns::Run d = runs.use(longer);
    EXPECT_EQ(std::set({a, b, c, d}).size(), 4u);
    EXPECT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs.findingsOf(a), kept({{FindingCode::EmptySize, {"0x0"}}}));
    EXPECT_EQ(runs.findingsOf(d),
              kept({{FindingCode::EmptySize, {"0x0"}}, {FindingCode::UnknownKind, {}}}));
    EXPECT_TRUE(runs.findingsOf(OwnFindingRuns::none).empty());
}

// A run the findings may well be is taken only when they are it; the users count either way.
TEST(OwnFindingRuns, ALikelyRunIsTakenOnlyWhenTheFindingsAreIt) {
    OwnFindingRuns runs;
    auto made = findings({{FindingCode::EmptySize, {"0x0"}}});
    const OwnFindingRuns::Run likely = runs.use(made);
    auto other = findings({{FindingCode::EmptySize, {"0x1"}}});
    const OwnFindingRuns::Run elsewhere = runs.use(other);
    const struct {
        std::vector<SetFinding> found;
        OwnFindingRuns::Run expected; // none for a run made anew
    } cases[] = {
        {findings({{FindingCode::EmptySize, {"0x0"}}}), likely},
        {findings({{FindingCode::EmptySize, {"0x1"}}}), elsewhere},
        {findings({{FindingCode::EmptySize, {"0x0"}}, {FindingCode::UnknownKind, {}}}),
         OwnFindingRuns::none},
        {findings({{FindingCode::UnknownKind, {"0x0"}}}), OwnFindingRuns::none},
        {findings({}), OwnFindingRuns::none},
    };
    for (const auto& each : cases) {
        auto found = each.found;
        const std::vector<OwnFindingRuns::Finding> expectedFindings = [&] {
            std::vector<OwnFindingRuns::Finding> all;
            for (const SetFinding& finding : each.found)
                all.push_back({finding.code, finding.arguments});
            return all;
        }();
        const OwnFindingRuns::Run run = runs.use(found, likely);
        if (each.expected != OwnFindingRuns::none) {
            EXPECT_EQ(run, each.expected);
        } else if (!each.found.empty()) {
            EXPECT_NE(run, likely);
        }
        EXPECT_EQ(runs.findingsOf(run), expectedFindings);
    }
    // The likely run has its user from the start and one more from the first case.
    runs.release(likely);
    runs.release(likely);
    EXPECT_EQ(runs.findingsOf(elsewhere), kept({{FindingCode::EmptySize, {"0x1"}}}));
    EXPECT_EQ(runs.size(), 3u) << "the other run and the two made anew stay; the likely one went";
}

TEST(OwnFindingRuns, ARunStaysWhileAnyUserHasItAndGoesWithTheLast) {
    OwnFindingRuns runs;
    auto first = findings({{FindingCode::EmptySize, {"0x0"}}});
    auto second = findings({{FindingCode::EmptySize, {"0x0"}}});
    const OwnFindingRuns::Run shared = runs.use(first);
    runs.use(second);
    runs.release(shared);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.findingsOf(shared), kept({{FindingCode::EmptySize, {"0x0"}}}));
    runs.release(shared);
    EXPECT_EQ(runs.size(), 0u);
    runs.release(OwnFindingRuns::none); // has no users to lose
    // Thousands of runs come and go one after another; only the live ones are kept, each
    // still reading as it was made.
    auto staying = findings({{FindingCode::UnknownKind, {"staying"}}});
    const OwnFindingRuns::Run stays = runs.use(staying);
    for (int i = 0; i < 5000; ++i) {
        auto passing = findings({{FindingCode::UnknownKind, {QString::number(i)}}});
        const OwnFindingRuns::Run run = runs.use(passing);
        ASSERT_NE(run, stays);
        ASSERT_EQ(runs.findingsOf(run), kept({{FindingCode::UnknownKind, {QString::number(i)}}}));
        runs.release(run);
    }
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.findingsOf(stays), kept({{FindingCode::UnknownKind, {"staying"}}}));
}

} // namespace
