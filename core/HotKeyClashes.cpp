#include "HotKeyClashes.h"

#include <algorithm>
#include <span>

namespace ovra {

namespace {

constexpr qint32 persistentScreen = 0;

using Keyed = HotKeyClashes::Keyed;

// A stable counting sort by one field, when its values span few more than the items; false,
// with the items untouched, when they span more.
bool sortedByCounting(std::vector<Keyed>& items, qint32 Keyed::*field, std::vector<Keyed>& spare) {
    const auto [lowest, highest] =
        std::minmax_element(items.begin(), items.end(), [field](const Keyed& a, const Keyed& b) {
            return a.*field < b.*field;
        });
    const qint64 low = (*lowest).*field;
    const qint64 span = qint64((*highest).*field) - low + 1;
    if (span > 4 * qint64(items.size()) + 1024)
        return false;
    std::vector<std::size_t> starts(std::size_t(span) + 1, 0);
    for (const Keyed& item : items)
        ++starts[std::size_t(item.*field - low) + 1];
    for (std::size_t value = 1; value < starts.size(); ++value)
        starts[value] += starts[value - 1];
    spare.resize(items.size());
    for (const Keyed& item : items)
        spare[starts[std::size_t(item.*field - low)]++] = item;
    items.swap(spare);
    return true;
}

// By key, then screen, then position. The controls come noted in the set's order, and keys and
// screens span few values in real sets: two counting sorts, by screen and then by key, give
// that order without comparisons. Otherwise a comparison sort.
void sortByKey(std::vector<Keyed>& keyed) {
    if (keyed.empty())
        return;
    const bool inSetOrder =
        std::is_sorted(keyed.begin(), keyed.end(),
                       [](const Keyed& a, const Keyed& b) { return a.index < b.index; });
    std::vector<Keyed> spare;
    if (!inSetOrder || !sortedByCounting(keyed, &Keyed::screen, spare) ||
        !sortedByCounting(keyed, &Keyed::hotKey, spare))
        std::sort(keyed.begin(), keyed.end());
}

} // namespace

SetFinding HotKeyClashes::finding(const Keyed& control, const Keyed& earlier) {
    return SetFinding{FindingCode::DuplicateHotKey, control.screen, control.index,
                      argumentsAgainst(earlier)};
}

// The key is the same on both sides of a clash.
FindingArguments HotKeyClashes::argumentsAgainst(const Keyed& earlier) {
    return FindingArguments::hotKey(earlier.hotKey, earlier.screen, earlier.index);
}

// Each control is reported against the first control it is shown with: the first on its own
// screen, else the first persistent one.
void HotKeyClashes::clashesWithin(std::span<const Keyed> sameKey, const Clash& report) {
    const auto persistent = std::find_if(sameKey.begin(), sameKey.end(), [](const Keyed& k) {
        return k.screen == persistentScreen;
    });
    const bool anyPersistent = persistent != sameKey.end();
    const Keyed* firstOfScreen = nullptr;
    for (const Keyed& control : sameKey) {
        if (!firstOfScreen || firstOfScreen->screen != control.screen) {
            firstOfScreen = &control;
            if (anyPersistent && control.screen != persistentScreen)
                report(control, *persistent);
            continue;
        }
        report(control, *firstOfScreen);
    }
}

void HotKeyClashes::note(const ControlRecord& control, qsizetype index) {
    if (control.hotKeyCode != 0)
        keyed.push_back({control.hotKeyCode, control.screenNumber, index});
}

void HotKeyClashes::report(const Clash& clash) {
    sortByKey(keyed);
    for (auto begin = keyed.begin(); begin != keyed.end();) {
        const auto end = std::find_if(begin, keyed.end(),
                                      [&](const Keyed& k) { return k.hotKey != begin->hotKey; });
        if (end - begin > 1)
            clashesWithin(std::span<const Keyed>(begin, end), clash);
        begin = end;
    }
}

} // namespace ovra
