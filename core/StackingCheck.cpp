#include "StackingCheck.h"

#include <QHash>

#include <algorithm>
#include <span>

namespace ovra {

namespace {

constexpr qint32 persistentScreen = 0;

using Item = StackingCheck::Item;

bool drawnBefore(const Item& a, const Item& b) {
    return a.index < b.index;
}

// Looks for covers of the controls of one screen among those shown with them: the screen's own
// and the persistent ones, each in drawing order, merged as they are filed.
void findCovered(std::span<const Item> queries, std::span<const Item> persistent,
                 StackingCheck::Buffers& buffers, const StackingCheck::Covered& covered) {
    buffers.queries.clear();
    for (const Item& item : queries)
        buffers.queries.emplace_back(item.index, item.rect);
    buffers.coverers.clear();
    auto own = queries.begin();
    auto shared = persistent.begin();
    while (own != queries.end() || shared != persistent.end()) {
        const bool ownFirst =
            shared == persistent.end() || (own != queries.end() && drawnBefore(*own, *shared));
        const Item& item = ownFirst ? *own++ : *shared++;
        if (item.opaque)
            buffers.coverers.emplace_back(item.index, item.rect);
    }
    buffers.grid.coversOf(buffers.queries, buffers.coverers, buffers.covers);
    buffers.largestGrid =
        std::max(buffers.largestGrid, buffers.grid.cellCount() + buffers.grid.entryCount());
    for (std::size_t query = 0; query < queries.size(); ++query) {
        if (const qsizetype cover = buffers.covers[query]; cover >= 0)
            covered(queries[query].index, queries[query].screen, cover);
    }
}

// Screen by screen in ascending order, each in drawing order: a counting sort, since a set has
// far fewer screens than controls. Screen numbers are counted in a flat table when their range
// is no wider than the set, as in every real set, and in a hash otherwise.
void groupByScreen(std::vector<Item>& items) {
    const auto byScreen = [](const Item& a, const Item& b) { return a.screen < b.screen; };
    // Sets whose screens follow each other in the file are grouped already.
    if (std::is_sorted(items.begin(), items.end(), byScreen))
        return;
    const auto [lowest, highest] = std::minmax_element(items.begin(), items.end(), byScreen);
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

void StackingCheck::note(const ControlRecord& control, qsizetype index, bool opaque) {
    note(index, control.rect, control.screenNumber, opaque);
}

void StackingCheck::note(qsizetype index, const Rect& rect, qint32 screen, bool opaque) {
    if (!rect.isEmpty())
        items.push_back({index, rect, screen, opaque});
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

void StackingCheck::report(const Covered& covered) {
    groupByScreen(items);
    const auto persistentBegin =
        std::lower_bound(items.begin(), items.end(), persistentScreen,
                         [](const Item& item, qint32 screen) { return item.screen < screen; });
    const auto persistentEnd = std::find_if(persistentBegin, items.end(), [](const Item& item) {
        return item.screen != persistentScreen;
    });
    const std::span<const Item> persistent(persistentBegin, persistentEnd);
    for (auto begin = items.begin(); begin != items.end();) {
        const auto end = std::find_if(
            begin, items.end(), [&](const Item& item) { return item.screen != begin->screen; });
        const std::span<const Item> screen(begin, end);
        findCovered(screen,
                    begin->screen == persistentScreen ? std::span<const Item>() : persistent,
                    buffers, covered);
        begin = end;
    }
}

} // namespace ovra
