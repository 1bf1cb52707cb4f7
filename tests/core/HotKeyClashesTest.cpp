#include "HotKeyClashes.h"

#include "ControlRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <span>

using namespace ovra;

namespace {

using Keyed = HotKeyClashes::Keyed;
using Clashes = std::vector<std::pair<Keyed, Keyed>>;

// Key codes lowestKey + n * keyStride for n below keys; screens alike.
struct Layout {
    const char* what;
    int controls;
    qint64 lowestKey;
    int keys;
    qint64 keyStride;
    qint64 lowestScreen;
    int screens;
    qint64 screenStride;
    bool inSetOrder;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.what;
}

// The clashes as a comparison sort of every control by key, screen and position finds them.
Clashes clashesPlainly(std::vector<Keyed> keyed) {
    std::sort(keyed.begin(), keyed.end());
    Clashes clashes;
    for (auto begin = keyed.begin(); begin != keyed.end();) {
        const auto end = std::find_if(begin, keyed.end(),
                                      [&](const Keyed& k) { return k.hotKey != begin->hotKey; });
        HotKeyClashes::clashesWithin(std::span<const Keyed>(begin, end),
                                     [&](const Keyed& control, const Keyed& earlier) {
                                         clashes.emplace_back(control, earlier);
                                     });
        begin = end;
    }
    return clashes;
}

class HotKeyLayouts : public testing::TestWithParam<Layout> {};

// Keys and screens that span few values are sorted by counting, others by comparing; either
// way every clash comes, in the same order, against the same control.
TEST_P(HotKeyLayouts, ReportsWhatAComparisonSortFinds) {
    const Layout& layout = GetParam();
    std::mt19937 random(unsigned(layout.controls));
    const auto pick = [&random](qint64 lowest, int count, qint64 stride) {
        return qint32(lowest + stride * std::uniform_int_distribution<int>(0, count - 1)(random));
    };
    std::vector<qsizetype> positions(std::size_t(layout.controls));
    std::iota(positions.begin(), positions.end(), 0);
    if (!layout.inSetOrder)
        std::shuffle(positions.begin(), positions.end(), random);
    HotKeyClashes clashes;
    std::vector<Keyed> keyed;
    for (const qsizetype position : positions) {
        ControlRecord control;
        control.hotKeyCode = pick(layout.lowestKey, layout.keys, layout.keyStride);
        control.screenNumber = pick(layout.lowestScreen, layout.screens, layout.screenStride);
        clashes.note(control, position);
        if (control.hotKeyCode != 0)
            keyed.push_back({control.hotKeyCode, control.screenNumber, position});
    }
    Clashes found;
    clashes.report(
        [&](const Keyed& control, const Keyed& earlier) { found.emplace_back(control, earlier); });
    const Clashes expected = clashesPlainly(keyed);
    EXPECT_GT(expected.size(), std::size_t(layout.controls) / 10);
    EXPECT_EQ(found, expected);
}

constexpr qint64 lowest = std::numeric_limits<qint32>::min();

const Layout layouts[] = {
    {"letters on a few screens", 3000, 0x41, 26, 1, 0, 12, 1, true},
    {"modified keys on many screens", 5000, 0x8030, 60, 1, 0, 200, 1, true},
    {"two keys, screens far apart", 400, 0x30, 2, 1, 1, 3, 500'000'000, true},
    {"keys across int32", 2000, lowest, 16, 1 << 28, 0, 3, 1, true},
    {"screens below zero", 2000, 0x41, 10, 1, -5, 11, 1, true},
    {"noted out of the set's order", 3000, 0x41, 40, 1, 0, 8, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Sets, HotKeyLayouts, testing::ValuesIn(layouts),
                         [](const testing::TestParamInfo<Layout>& info) {
                             std::string name = info.param.what;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

} // namespace
