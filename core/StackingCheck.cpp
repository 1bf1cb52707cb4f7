#include "StackingCheck.h"

#include <QHash>

#include <algorithm>
#include <span>

namespace ovra {

namespace {

constexpr qint32 persistentScreen = 0;

using Entry = CornerGrid::Entry;
using ScreenNotes = StackingCheck::ScreenNotes;

// Where each screen's notes begin once grouped, ascending by screen, from how many each has.
template <typename Screens, typename Counts>
void startsFrom(const Screens& screens, Counts counts, std::vector<ScreenNotes>& into) {
    std::size_t start = 0;
    for (const qint32 screen : screens) {
        std::size_t& count = counts(screen);
        if (count == 0)
            continue;
        into.push_back({screen, start, start + count});
        start += std::exchange(count, start);
    }
}

} // namespace

void StackingCheck::reserve(std::size_t controls) {
    entries.reserve(controls);
    opaque.reserve(controls);
    screenOf.reserve(controls);
}

void StackingCheck::note(const ControlRecord& control, qsizetype index, bool opaque) {
    note(index, control.rect, control.screenNumber, opaque);
}

void StackingCheck::note(qsizetype index, const Rect& rect, qint32 screen, bool isOpaque) {
    if (rect.isEmpty())
        return;
    screensInOrder = screensInOrder && (screenOf.empty() || screenOf.back() <= screen);
    entries.emplace_back(index, rect);
    opaque.push_back(isOpaque ? 1 : 0);
    screenOf.push_back(screen);
}

SetFinding StackingCheck::finding(qsizetype index, qint32 screen, qsizetype cover) {
    return SetFinding{FindingCode::HiddenBehindOthers, screen, index,
                      FindingArguments::numbers({cover})};
}

void StackingCheck::report(std::vector<SetFinding>& into) {
    report([&](qsizetype index, qint32 screen, qsizetype cover) {
        into.push_back(finding(index, screen, cover));
    });
}

// Screen by screen in ascending order, each in drawing order. Sets whose screens follow each
// other in the file are grouped already; others by a counting sort, since a set has far fewer
// screens than controls. Screen numbers are counted in a flat table when their range is no wider
// than the set, as in every real set, and in a hash otherwise.
void StackingCheck::groupByScreen(std::vector<ScreenNotes>& screens) {
    if (screensInOrder) {
        for (std::size_t begin = 0; begin < screenOf.size();) {
            const qint32 screen = screenOf[begin];
            std::size_t end = begin + 1;
            while (end < screenOf.size() && screenOf[end] == screen)
                ++end;
            screens.push_back({screen, begin, end});
            begin = end;
        }
        return;
    }
    const auto [lowest, highest] = std::minmax_element(screenOf.begin(), screenOf.end());
    const qint64 low = *lowest;
    const qint64 span = qint64(*highest) - low + 1;
    std::vector<std::size_t> flatStarts;
    QHash<qint32, std::size_t> hashedStarts;
    const bool flat = span <= qint64(screenOf.size());
    if (flat) {
        flatStarts.assign(std::size_t(span), 0);
        for (const qint32 screen : screenOf)
            ++flatStarts[std::size_t(screen - low)];
        std::vector<qint32> ascending(static_cast<std::size_t>(span));
        for (std::size_t at = 0; at < ascending.size(); ++at)
            ascending[at] = qint32(low + qint64(at));
        startsFrom(
            ascending,
            [&](qint32 screen) -> std::size_t& { return flatStarts[std::size_t(screen - low)]; },
            screens);
    } else {
        for (const qint32 screen : screenOf)
            ++hashedStarts[screen];
        std::vector<qint32> ascending(hashedStarts.keyBegin(), hashedStarts.keyEnd());
        std::sort(ascending.begin(), ascending.end());
        startsFrom(
            ascending, [&](qint32 screen) -> std::size_t& { return hashedStarts[screen]; },
            screens);
    }
    std::vector<Entry> groupedEntries(entries.size());
    std::vector<quint8> groupedOpaque(entries.size());
    for (std::size_t note = 0; note < entries.size(); ++note) {
        const qint32 screen = screenOf[note];
        const std::size_t at =
            flat ? flatStarts[std::size_t(screen - low)]++ : hashedStarts[screen]++;
        groupedEntries[at] = entries[note];
        groupedOpaque[at] = opaque[note];
    }
    entries = std::move(groupedEntries);
    opaque = std::move(groupedOpaque);
}

// Looks for covers of the controls of one screen among those shown with them: the screen's own
// and the persistent ones, each in drawing order, merged as they are filed.
void StackingCheck::findCovered(const ScreenNotes& screen, const CornerGrid::Coverers& persistent,
                                const Covered& covered) {
    const std::span<const Entry> queries(entries.data() + screen.begin, screen.end - screen.begin);
    const CornerGrid::Coverers own{
        queries, std::span<const quint8>(opaque.data() + screen.begin, queries.size())};
    grid.coversOf(queries, own, persistent, covers);
    biggestGrid = std::max(biggestGrid, grid.cellCount() + grid.entryCount());
    for (std::size_t query = 0; query < queries.size(); ++query) {
        if (const qsizetype cover = covers[query]; cover >= 0)
            covered(queries[query].first, screen.screen, cover);
    }
}

void StackingCheck::report(const Covered& covered) {
    std::vector<ScreenNotes> screens;
    groupByScreen(screens);
    // The notes may lie where another report's did.
    grid.forgetShared();
    CornerGrid::Coverers persistent;
    for (const ScreenNotes& screen : screens) {
        if (screen.screen == persistentScreen)
            persistent = {
                std::span<const Entry>(entries.data() + screen.begin, screen.end - screen.begin),
                std::span<const quint8>(opaque.data() + screen.begin, screen.end - screen.begin)};
    }
    for (const ScreenNotes& screen : screens)
        findCovered(screen, screen.screen == persistentScreen ? CornerGrid::Coverers{} : persistent,
                    covered);
}

} // namespace ovra
