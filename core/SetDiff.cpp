#include "SetDiff.h"

#include "ControlPairing.h"
#include "ScreenSetJsonFields.h"
#include "TextComparison.h"

#include <algorithm>
#include <span>

namespace ovra {

namespace {

bool isText(int field) {
    return field < int(jsonFields().size()) && jsonFields()[std::size_t(field)].text;
}

std::vector<SetDiff::FieldChange> changedFields(const ControlRecord& old, const ControlRecord& now,
                                                const TextComparison& texts) {
    std::vector<SetDiff::FieldChange> changes;
    for (int field = 0; field < ControlFields::count; ++field) {
        ControlFields::Value was = ControlFields::get(old, field);
        ControlFields::Value is = ControlFields::get(now, field);
        const bool same = isText(field)
                              ? texts.equal(std::get<QByteArray>(was), std::get<QByteArray>(is))
                              : was == is;
        if (!same)
            changes.push_back({field, std::move(was), std::move(is)});
    }
    return changes;
}

// Marks the entries outside one longest increasing run of `order`: the fewest controls whose
// moves in the drawing order explain the new order. O(n log n).
void markOutOfOrder(std::span<const qsizetype> order, std::span<char> marks) {
    std::vector<std::size_t> tails; // positions in `order` ending the best run of each length
    std::vector<std::size_t> previous(order.size(), std::size_t(-1));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto at = std::lower_bound(
            tails.begin(), tails.end(), order[i],
            [&](std::size_t tail, qsizetype value) { return order[tail] < value; });
        if (at != tails.begin())
            previous[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::fill(marks.begin(), marks.end(), 1);
    for (std::size_t i = tails.empty() ? std::size_t(-1) : tails.back(); i != std::size_t(-1);
         i = previous[i])
        marks[i] = 0;
}

// For each pair, by the new set's order: whether the control changed its place in the drawing
// order among the kept controls of its screen.
std::vector<char> restackedPairs(const std::vector<ControlPairing::Pair>& pairs, ControlView now) {
    std::vector<std::size_t> byScreen(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i)
        byScreen[i] = i;
    std::stable_sort(byScreen.begin(), byScreen.end(), [&](std::size_t a, std::size_t b) {
        return now[std::size_t(pairs[a].after)].screenNumber <
               now[std::size_t(pairs[b].after)].screenNumber;
    });
    std::vector<char> restacked(pairs.size(), 0);
    std::vector<qsizetype> order;
    std::vector<char> marks;
    for (std::size_t start = 0; start < byScreen.size();) {
        const qint32 screen = now[std::size_t(pairs[byScreen[start]].after)].screenNumber;
        std::size_t end = start;
        order.clear();
        while (end < byScreen.size() &&
               now[std::size_t(pairs[byScreen[end]].after)].screenNumber == screen)
            order.push_back(pairs[byScreen[end++]].before);
        marks.assign(order.size(), 0);
        markOutOfOrder(order, marks);
        for (std::size_t k = 0; k < order.size(); ++k)
            restacked[byScreen[start + k]] = marks[k];
        start = end;
    }
    return restacked;
}

SetDiff::Control keptControl(const ControlPairing::Pair& pair, ControlView old, ControlView now,
                             const TextComparison& texts) {
    const ControlRecord& was = old[std::size_t(pair.before)];
    const ControlRecord& is = now[std::size_t(pair.after)];
    SetDiff::Control control;
    control.before = pair.before;
    control.after = pair.after;
    control.moved = was.rect.left != is.rect.left || was.rect.top != is.rect.top;
    control.resized = was.rect.width() != is.rect.width() || was.rect.height() != is.rect.height();
    control.fields = changedFields(was, is, texts);
    return control;
}

SetDiff::Control addedOrRemoved(SetDiff::Control::Change change, qsizetype before,
                                qsizetype after) {
    SetDiff::Control control;
    control.change = change;
    control.before = before;
    control.after = after;
    return control;
}

} // namespace

QString SetDiff::fieldName(int field) {
    if (field == ControlFields::rect)
        return QStringLiteral("rect");
    if (field == ControlFields::locked)
        return QStringLiteral("locked");
    return QLatin1String(jsonFields()[std::size_t(field)].name);
}

bool SetDiff::Control::edited() const {
    return std::any_of(fields.begin(), fields.end(), [](const FieldChange& change) {
        return change.field != ControlFields::rect;
    });
}

SetDiff SetDiff::compare(const ScreenSetData& before, const CodePage& beforePage,
                         const ScreenSetData& after, const CodePage& afterPage) {
    const TextComparison texts(beforePage, afterPage);
    const ControlView old(before.records);
    const ControlView now(after.records);
    const ControlPairing::Result pairing = ControlPairing::pair(old, now, texts);
    const std::vector<char> restacked = restackedPairs(pairing.pairs, now);

    SetDiff diff;
    auto added = pairing.added.begin();
    const auto addUpTo = [&](qsizetype index) {
        for (; added != pairing.added.end() && *added < index; ++added)
            diff.controls.push_back(addedOrRemoved(Control::Change::Added, -1, *added));
    };
    for (std::size_t i = 0; i < pairing.pairs.size(); ++i) {
        addUpTo(pairing.pairs[i].after);
        Control control = keptControl(pairing.pairs[i], old, now, texts);
        control.restacked = restacked[i] != 0;
        if (!control.fields.empty() || control.restacked)
            diff.controls.push_back(std::move(control));
    }
    addUpTo(qsizetype(now.size()));
    for (const qsizetype index : pairing.removed)
        diff.controls.push_back(addedOrRemoved(Control::Change::Removed, index, -1));
    for (int i = 0; i < ScreenColours::count; ++i) {
        if (before.colours.at(i) != after.colours.at(i))
            diff.colours.push_back({i, before.colours.at(i), after.colours.at(i)});
    }
    return diff;
}

SetDiff::Counts SetDiff::counts() const {
    Counts counts;
    for (const Control& control : controls) {
        counts.added += control.change == Control::Change::Added;
        counts.removed += control.change == Control::Change::Removed;
        counts.moved += control.moved;
        counts.resized += control.resized;
        counts.changed += control.edited();
        counts.restacked += control.restacked;
    }
    counts.colours = qsizetype(colours.size());
    return counts;
}

} // namespace ovra
