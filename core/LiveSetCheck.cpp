#include "LiveSetCheck.h"

#include "HotKeyClashes.h"
#include "KindFacts.h"
#include "StackingCheck.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace ovra {

namespace {

constexpr qint32 persistentScreen = 0;

bool canCover(const Rect& rect, bool opaque) {
    return opaque && !rect.isEmpty();
}

} // namespace

LiveSetCheck::LiveSetCheck(const ScreenSetContext& context, QSize screenSize,
                           const KindFacts& kinds, const PreviewMeasure* measure)
    : checker(context, screenSize, kinds, measure), bitmaps(context, measure), kinds(kinds) {}

void LiveSetCheck::setOrder(std::vector<Id> order) {
    drawingOrder = std::move(order);
    for (Entry& entry : entries)
        entry.position = -1;
    for (std::size_t i = 0; i < drawingOrder.size(); ++i)
        slotOf(drawingOrder[i]).position = qint32(i);
}

qsizetype LiveSetCheck::positionOf(Id id) const {
    return id >= firstId && id - firstId < entries.size() ? entries[id - firstId].position : -1;
}

LiveSetCheck::Entry* LiveSetCheck::find(Id id) {
    return const_cast<Entry*>(std::as_const(*this).find(id));
}

const LiveSetCheck::Entry* LiveSetCheck::find(Id id) const {
    if (id < firstId || id - firstId >= entries.size())
        return nullptr;
    const Entry& entry = entries[id - firstId];
    return entry.known ? &entry : nullptr;
}

// The place of an id in the table, known or not.
LiveSetCheck::Entry& LiveSetCheck::slotOf(Id id) {
    if (entries.empty()) {
        firstId = id;
    } else if (id < firstId) {
        entries.insert(entries.begin(), std::size_t(firstId - id), Entry{});
        firstId = id;
    }
    const std::size_t at = id - firstId;
    if (at >= entries.size()) {
        // Ids grow one at a time after a load: an eighth more keeps that cheap without
        // doubling a whole set's table for the first control placed.
        if (at >= entries.capacity())
            entries.reserve(at + at / 8 + 16);
        entries.resize(at + 1);
    }
    return entries[at];
}

// The entry of an id, made known.
LiveSetCheck::Entry& LiveSetCheck::entryFor(Id id) {
    Entry& entry = slotOf(id);
    entry.known = true;
    return entry;
}

// Touched only when what it shows alone, its screen or its clash changed: a drag of many
// controls mostly keeps their findings, and each one touched is shown again.
LiveSetCheck::Entry& LiveSetCheck::enter(Id id, const ControlRecord& control) {
    const bool arriving = !knows(id);
    Entry& entry = entryFor(id);
    const qint32 screenBefore = entry.screen;
    const Id clashBefore = entry.clashesWith;
    entry.screen = control.screenNumber;
    entry.hotKey = control.hotKeyCode;
    entry.opaque = kinds.checksOf(control.kind).opaque;
    if (entry.hotKey == 0)
        entry.clashesWith = noControl; // no group of its own to say so
    std::vector<SetFinding> own;
    checker.checkAlone(control, 0, bitmaps, own);
    // The new run first: an edit that leaves the findings as they were keeps their run.
    const OwnFindingRuns::Run run = ownFindings.use(own, entry.own);
    const bool ownChanged = run != entry.own;
    ownFindings.release(entry.own);
    entry.own = run;
    if (arriving || ownChanged || entry.screen != screenBefore || entry.clashesWith != clashBefore)
        touch(id);
    return entry;
}

void LiveSetCheck::attach(Id id, Entry& entry, const Rect& rect) {
    entry.filed = !rect.isEmpty();
    if (entry.filed)
        entry.slot = screens[entry.screen].add(id, rect, entry.opaque);
    if (entry.hotKey != 0)
        hotKeys[entry.hotKey].push_back(id);
}

void LiveSetCheck::detach(Id id, const Entry& entry) {
    if (entry.filed) {
        const auto grid = screens.find(entry.screen);
        grid->second.remove(entry.slot);
        if (grid->second.isEmpty())
            screens.erase(grid);
    }
    if (entry.hotKey != 0) {
        auto& keyed = hotKeys[entry.hotKey];
        std::erase(keyed, id);
        if (keyed.empty())
            hotKeys.erase(entry.hotKey);
    }
}

void LiveSetCheck::takeIn(Id id, const ControlRecord& control) {
    if (const Entry* found = find(id))
        detach(id, *found);
    attach(id, enter(id, control), control.rect);
}

// An empty rectangle is not filed, and neither covers nor is covered: it reads as empty.
Rect LiveSetCheck::rectOf(const Entry& entry) const {
    return entry.filed ? screens.find(entry.screen)->second.rectOf(entry.slot) : Rect{};
}

LiveSetCheck::Place LiveSetCheck::placeOf(const Entry& entry) const {
    return {rectOf(entry), entry.screen, entry.hotKey, entry.opaque};
}

void LiveSetCheck::crossCheckAll() {
    for (Entry& entry : entries) {
        entry.clashesWith = noControl;
        entry.coveredBy = noControl;
    }
    for (const auto& [hotKey, ids] : hotKeys)
        regroup(hotKey);
    StackingCheck stacking;
    for (std::size_t i = 0; i < drawingOrder.size(); ++i) {
        if (const Entry* found = find(drawingOrder[i]))
            stacking.note(qsizetype(i), rectOf(*found), found->screen, found->opaque);
    }
    stacking.report([this](qsizetype index, qint32, qsizetype cover) {
        at(drawingOrder[std::size_t(index)]).coveredBy = drawingOrder[std::size_t(cover)];
    });
    for (const Id id : drawingOrder)
        touch(id);
    releaseSlack();
}

// After a whole set: the vectors grown one control at a time keep no room they will not use.
void LiveSetCheck::releaseSlack() {
    for (auto& [screen, grid] : screens)
        grid.squeeze();
    for (auto& [hotKey, ids] : hotKeys)
        ids.shrink_to_fit();
    entries.shrink_to_fit();
}

void LiveSetCheck::update(Id id, const ControlRecord& control) {
    std::optional<Place> before;
    if (const Entry* found = find(id)) {
        before = placeOf(*found);
        detach(id, *found);
    }
    Entry& entry = enter(id, control);
    attach(id, entry, control.rect);
    const Place after = placeOf(entry);
    recheckAcross(id, before ? &*before : nullptr, &after);
}

void LiveSetCheck::remove(Id id) {
    Entry* found = find(id);
    if (!found)
        return;
    const Place before = placeOf(*found);
    detach(id, *found);
    ownFindings.release(found->own);
    const qint32 position = found->position; // kept until the next order
    *found = Entry{};
    found->position = position;
    touch(id);
    recheckAcross(id, &before, nullptr);
}

// The hot-key groups the control left and joined, and the controls whose cover it may have
// been or may be now: those inside it where it was and where it is.
void LiveSetCheck::recheckAcross(Id id, const Place* before, const Place* after) {
    const bool sameKeys =
        before && after && before->hotKey == after->hotKey && before->screen == after->screen;
    if (!sameKeys) {
        if (before && before->hotKey != 0)
            regroup(before->hotKey, id);
        if (after && after->hotKey != 0 && (!before || before->hotKey != after->hotKey))
            regroup(after->hotKey, id);
    }
    const bool samePlace = before && after && before->rect == after->rect &&
                           before->screen == after->screen && before->opaque == after->opaque;
    if (samePlace)
        return;
    std::unordered_set<Id> affected;
    if (before && canCover(before->rect, before->opaque))
        insideOf(before->screen, before->rect, affected);
    if (after) {
        if (canCover(after->rect, after->opaque))
            insideOf(after->screen, after->rect, affected);
        affected.insert(id);
    }
    affected.erase(id);
    if (after)
        recover(id);
    for (const Id other : affected)
        recover(other);
}

// A control on the persistent screen is shown with every screen.
void LiveSetCheck::insideOf(qint32 screen, const Rect& rect, std::unordered_set<Id>& into) const {
    if (screen == persistentScreen) {
        for (const auto& [number, grid] : screens)
            grid.insideOf(rect, into);
    } else if (const auto found = screens.find(screen); found != screens.end()) {
        found->second.insideOf(rect, into);
    }
}

// The first opaque control drawn after this one, among those shown with it, that covers it.
void LiveSetCheck::recover(Id id) {
    Entry& entry = at(id);
    Id cover = noControl;
    if (entry.filed) {
        const Rect rect = rectOf(entry);
        const qsizetype position = positionOf(id);
        StackingGrid::Cover first;
        const auto search = [&](qint32 screen) {
            if (const auto found = screens.find(screen); found != screens.end())
                found->second.firstCover(rect, position, first,
                                         [this](Id other) { return positionOf(other); });
        };
        search(entry.screen);
        if (entry.screen != persistentScreen)
            search(persistentScreen);
        if (first.found())
            cover = first.id;
    }
    if (cover != entry.coveredBy) {
        entry.coveredBy = cover;
        touch(id);
    }
}

// `changed` is the control whose key or screen changed: a clash with it names its screen, so
// the controls clashing with it are touched even when they clash with it still.
void LiveSetCheck::regroup(qint32 hotKey, Id changed) {
    const auto found = hotKeys.find(hotKey);
    if (found == hotKeys.end())
        return;
    std::vector<HotKeyClashes::Keyed> keyed;
    keyed.reserve(found->second.size());
    for (const Id id : found->second)
        keyed.push_back({hotKey, at(id).screen, positionOf(id)});
    std::sort(keyed.begin(), keyed.end());
    std::unordered_map<Id, Id> clashes;
    if (keyed.size() > 1)
        HotKeyClashes::clashesWithin(
            keyed, [&](const HotKeyClashes::Keyed& control, const HotKeyClashes::Keyed& earlier) {
                clashes.emplace(drawingOrder[std::size_t(control.index)],
                                drawingOrder[std::size_t(earlier.index)]);
            });
    for (const Id id : found->second) {
        const auto clash = clashes.find(id);
        const Id with = clash == clashes.end() ? noControl : clash->second;
        Entry& entry = at(id);
        if (entry.clashesWith != with || (with != noControl && with == changed)) {
            entry.clashesWith = with;
            touch(id);
        }
    }
}

void LiveSetCheck::touch(Id id) {
    if (touchedSet.insert(id).second)
        touched.push_back(id);
}

std::vector<LiveSetCheck::Id> LiveSetCheck::takeTouched() {
    // A fresh set: clear(), and assigning {} which calls it, would keep the buckets of a whole
    // set's worth and clear them all again after every edit.
    touchedSet = std::unordered_set<Id>();
    return std::exchange(touched, {});
}

std::vector<SetFinding> LiveSetCheck::findingsOf(Id id) const {
    const Entry* found = find(id);
    if (!found)
        return {};
    const Entry& entry = *found;
    const qsizetype position = positionOf(id);
    std::vector<SetFinding> all;
    const auto& own = ownFindings.findingsOf(entry.own);
    all.reserve(own.size() + 2);
    for (const OwnFindingRuns::Finding& finding : own)
        all.push_back(SetFinding{finding.code, entry.screen, position, finding.arguments});
    if (entry.clashesWith != noControl) {
        const Id earlier = entry.clashesWith;
        all.push_back(
            HotKeyClashes::finding({entry.hotKey, entry.screen, position},
                                   {entry.hotKey, at(earlier).screen, positionOf(earlier)}));
    }
    if (entry.coveredBy != noControl)
        all.push_back(StackingCheck::finding(position, entry.screen, positionOf(entry.coveredBy)));
    std::stable_sort(all.begin(), all.end(), [](const SetFinding& a, const SetFinding& b) {
        return int(a.code) < int(b.code);
    });
    return all;
}

std::vector<SetFinding> LiveSetCheck::findings() const {
    std::vector<SetFinding> all;
    for (const Id id : drawingOrder) {
        const Entry* found = find(id);
        if (!found || (found->own == OwnFindingRuns::none && found->clashesWith == noControl &&
                       found->coveredBy == noControl))
            continue;
        for (SetFinding& finding : findingsOf(id))
            all.push_back(std::move(finding));
    }
    return all;
}

} // namespace ovra
