#include "SetDiff.h"

#include "ControlPairing.h"
#include "ScreenSetJsonFields.h"
#include "TextComparison.h"

#include <algorithm>
#include <unordered_map>

namespace ovra {

namespace {

bool isText(int field) {
    return field < int(jsonFields.size()) && jsonFields[std::size_t(field)].text;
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

// The longest increasing runs of the old indices of each screen's kept controls, built as the
// pairs come in the new set's order (patience sorting): the controls outside them are the
// fewest whose moves in the drawing order explain the new order.
class DrawingOrder {
public:
    explicit DrawingOrder(std::size_t pairCount) : previous(pairCount, none), slotOf(pairCount) {}

    void add(qint32 screen, std::size_t pair, qsizetype oldIndex) {
        const std::size_t slot = slotFor(screen);
        slotOf[pair] = quint32(slot);
        Run& run = runs[slot];
        ++run.pairs;
        std::vector<Tail>& tails = run.tails;
        // Kept order, the common case, extends the longest run: no search.
        const auto at = tails.empty() || tails.back().oldIndex < oldIndex
                            ? tails.end()
                            : std::lower_bound(tails.begin(), tails.end(), oldIndex,
                                               [](const Tail& tail, qsizetype value) {
                                                   return tail.oldIndex < value;
                                               });
        if (at != tails.begin())
            previous[pair] = (at - 1)->pair;
        if (at == tails.end())
            tails.push_back({oldIndex, pair});
        else
            *at = {oldIndex, pair};
    }

    // For each pair, whether it lies outside its screen's run. A screen whose run holds all its
    // pairs, as nearly every screen's does, has none outside and its run is not walked.
    std::vector<char> outOfOrder() const {
        std::vector<char> marks(previous.size(), 0);
        std::vector<char> restacked(runs.size(), 0);
        bool any = false;
        for (std::size_t slot = 0; slot < runs.size(); ++slot) {
            restacked[slot] = runs[slot].tails.size() < runs[slot].pairs;
            any = any || restacked[slot];
        }
        if (!any)
            return marks;
        for (std::size_t pair = 0; pair < marks.size(); ++pair)
            marks[pair] = restacked[slotOf[pair]];
        for (std::size_t slot = 0; slot < runs.size(); ++slot) {
            if (!restacked[slot])
                continue;
            for (std::size_t at = runs[slot].tails.back().pair; at != none; at = previous[at])
                marks[at] = 0;
        }
        return marks;
    }

private:
    struct Tail {
        qsizetype oldIndex;
        std::size_t pair;
    };
    struct Run {
        std::vector<Tail> tails;
        std::size_t pairs = 0;
    };
    static constexpr std::size_t none = std::size_t(-1);
    // Screens numbered as the controller numbers them find their run in a table; others, as a
    // hostile file may hold, in a hash.
    static constexpr qint32 tabledScreens = 1024;

    std::size_t slotFor(qint32 screen) {
        if (screen >= 0 && screen < tabledScreens) {
            if (tabled.empty())
                tabled.assign(std::size_t(tabledScreens), none);
            std::size_t& slot = tabled[std::size_t(screen)];
            if (slot == none)
                slot = newRun();
            return slot;
        }
        const auto [found, made] = hashed.try_emplace(screen, runs.size());
        if (made)
            newRun();
        return found->second;
    }
    std::size_t newRun() {
        runs.emplace_back();
        return runs.size() - 1;
    }

    std::vector<Run> runs;
    std::vector<std::size_t> tabled;
    std::unordered_map<qint32, std::size_t> hashed;
    std::vector<std::size_t> previous;
    std::vector<quint32> slotOf; // a set holds fewer screens than four billion
};

// For each pair, by the new set's order: whether the control changed its place in the drawing
// order among the kept controls of its screen.
std::vector<char> restackedPairs(const std::vector<ControlPairing::Pair>& pairs) {
    DrawingOrder order(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i)
        order.add(pairs[i].screen, i, pairs[i].before);
    return order.outOfOrder();
}

SetDiff::Control keptControl(const ControlPairing::Pair& pair, ControlView old, ControlView now,
                             const TextComparison& texts) {
    SetDiff::Control control;
    control.before = pair.before;
    control.after = pair.after;
    if (pair.identical)
        return control;
    const ControlRecord& was = old[std::size_t(pair.before)];
    const ControlRecord& is = now[std::size_t(pair.after)];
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
    return QLatin1String(jsonFields[std::size_t(field)].name);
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
    const std::vector<char> restacked = restackedPairs(pairing.pairs);

    SetDiff diff;
    auto added = pairing.added.begin();
    const auto addUpTo = [&](qsizetype index) {
        for (; added != pairing.added.end() && *added < index; ++added)
            diff.controls.push_back(addedOrRemoved(Control::Change::Added, -1, *added));
    };
    for (std::size_t i = 0; i < pairing.pairs.size(); ++i) {
        // Most pairs are the same record in the same order: nothing to list.
        if (pairing.pairs[i].identical && restacked[i] == 0)
            continue;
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
