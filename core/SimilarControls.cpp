/*
 * Pairs leftover old and new controls by how much they share, scored in points. Candidates come
 * from two sources: hashed identity keys (non-blank texts, function with OEM code, hot key) looked
 * up in a sorted list, and old rectangles overlapping a new one through OverlapGrid. Repeated
 * candidates are removed and each one is scored; those reaching enough are sorted best first and
 * taken greedily, so each control pairs at most once. Texts compare through TextComparison rather
 * than byte for byte.
 */
#include "SimilarControls.h"

#include "ControlFields.h"
#include "OverlapGrid.h"
#include "ScreenSetJsonFields.h"
#include "TextComparison.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>

namespace ovra {

namespace {

// One text field that can identify a control, and the points an equal value adds to a score.
struct TextWeight {
    int field;
    double points;
};

// Captions say most about which control a record is; a script or a DRO format less.
constexpr std::array<TextWeight, 5> textWeights{{
    {ControlFields::buttonName, 3},
    {ControlFields::labelText, 3},
    {ControlFields::bitmapName, 3},
    {ControlFields::scriptText, 2},
    {ControlFields::droFormat, 2},
}};

// At most 13 points come from the texts, 3 from the function, 3 from the hot key, 6 from a full
// overlap and 1 from an equal size. Since enough is 3, one shared caption or function alone makes
// a pair, while a shared script alone does not.
constexpr double functionPoints = 3;
constexpr double hotKeyPoints = 3;
constexpr double fullOverlapPoints = 6;
constexpr double sameSizePoints = 1;
// Identities of their own beside the text fields' numbers.
constexpr int functionKey = 100;
constexpr int hotKeyKey = 101;

// Reads the field through the pointer to member that jsonFields gives for that number, so the
// number must index a text field of that table.
const QByteArray& textOf(const ControlRecord& record, int field) {
    return record.*(jsonFields[std::size_t(field)].text);
}

// Intersection over union, computed in doubles: rectangles from files reach any int32.
double overlapShare(const Rect& a, const Rect& b) {
    // An empty rectangle shares nothing. Returning here also means that, past the next check, the
    // union is at least one whole area and never zero.
    if (a.isEmpty() || b.isEmpty())
        return 0;
    const double width = double(qMin(a.right, b.right)) - double(qMax(a.left, b.left));
    const double height = double(qMin(a.bottom, b.bottom)) - double(qMax(a.top, b.top));
    if (width <= 0 || height <= 0)
        return 0;
    const double shared = width * height;
    const double areaA = double(a.width()) * double(a.height());
    const double areaB = double(b.width()) * double(b.height());
    // Example: (0,0)-(10,10) against (5,0)-(15,10) share 5 by 10, which is 50 of a union of 150,
    // or 1/3, worth 2 points. Equal rectangles give 1, worth the full 6.
    return shared / (areaA + areaB - shared);
}

bool sameFunction(const ControlRecord& a, const ControlRecord& b) {
    // A functionCode of -1 means no function and matches nothing; the OEM codes must agree as
    // well.
    return a.functionCode != -1 && a.functionCode == b.functionCode && a.oemCode == b.oemCode;
}

} // namespace

SimilarControls::SimilarControls(ControlView before, ControlView after, const TextComparison& texts)
    : before(before), after(after), texts(texts) {}

bool SimilarControls::isBlank(const ControlRecord& record, int field) const {
    // Blank means equal to what a default-built record holds, so controls that both left a field
    // untouched never score on it.
    return textOf(record, field) == textOf(blank, field);
}

double SimilarControls::score(const ControlRecord& old, const ControlRecord& now) const {
    double points = 0;
    for (const TextWeight& text : textWeights) {
        // Only the old record's field is tested for blankness; the new one then has to compare
        // equal to it.
        if (!isBlank(old, text.field) &&
            texts.equal(textOf(old, text.field), textOf(now, text.field)))
            points += text.points;
    }
    if (sameFunction(old, now))
        points += functionPoints;
    if (old.hotKeyCode != 0 && old.hotKeyCode == now.hotKeyCode)
        points += hotKeyPoints;
    points += fullOverlapPoints * overlapShare(old.rect, now.rect);
    // Example: the two rectangles above also have the same size, so 2 points for the overlap plus
    // 1 here reach enough with nothing else shared.
    if (old.rect.width() == now.rect.width() && old.rect.height() == now.rect.height())
        points += sameSizePoints;
    return points;
}

void SimilarControls::identityKeys(const ControlRecord& record, bool isBefore, qsizetype index,
                                   std::vector<Key>& into) const {
    for (const TextWeight& text : textWeights) {
        if (isBlank(record, text.field))
            continue;
        const QByteArray& bytes = textOf(record, text.field);
        const QByteArray comparable =
            isBefore ? texts.comparableBefore(bytes) : texts.comparableAfter(bytes);
        // The field number is hashed together with the text's comparable form for its side, so
        // equal texts in different fields never share a key. A hash collision only adds a
        // candidate, and score rejects it later.
        into.push_back({qHashMulti(0, text.field, comparable), index});
    }
    // A key exists only for a real function (not -1) or hot key (not 0), with 100 or 101 standing
    // where a text key has its field number.
    if (record.functionCode != -1)
        into.push_back({qHashMulti(0, functionKey, record.functionCode, record.oemCode), index});
    if (record.hotKeyCode != 0)
        into.push_back({qHashMulti(0, hotKeyKey, record.hotKeyCode), index});
}

// Candidates as positions in the two lists, not indices in the sets.
void SimilarControls::candidatesByIdentity(std::span<const qsizetype> old,
                                           std::span<const qsizetype> now,
                                           std::vector<ControlPairing::Pair>& into) const {
    std::vector<Key> keys;
    for (qsizetype i = 0; i < qsizetype(old.size()); ++i)
        identityKeys(before[std::size_t(old[std::size_t(i)])], true, i, keys);
    std::sort(keys.begin(), keys.end());
    std::vector<Key> asked;
    for (qsizetype j = 0; j < qsizetype(now.size()); ++j) {
        asked.clear();
        identityKeys(after[std::size_t(now[std::size_t(j)])], false, j, asked);
        for (const Key& key : asked) {
            // Keys sort by hash and then by position; Key{hash, 0} sorts before every position
            // with that hash, so this finds the first of them.
            const auto first = std::lower_bound(keys.begin(), keys.end(), Key{key.first, 0});
            auto last = first;
            // Counts no further than one past mostSharingAKey. A key shared by 17 or more old
            // controls, such as a label repeated across a screen, is dropped, though those
            // controls may still meet through their rectangles.
            while (last != keys.end() && last->first == key.first &&
                   std::size_t(last - first) <= mostSharingAKey)
                ++last;
            if (std::size_t(last - first) > mostSharingAKey)
                continue;
            for (auto at = first; at != last; ++at)
                into.push_back({at->second, j});
        }
    }
}

void SimilarControls::candidatesByOverlap(std::span<const qsizetype> old,
                                          std::span<const qsizetype> now,
                                          std::vector<ControlPairing::Pair>& into) const {
    std::vector<OverlapGrid::Entry> entries;
    entries.reserve(old.size());
    for (qsizetype i = 0; i < qsizetype(old.size()); ++i)
        entries.push_back({i, before[std::size_t(old[std::size_t(i)])].rect});
    // The grid holds positions in the old list and is asked once per new control, with
    // mostOverlapping as its bound.
    const OverlapGrid grid(entries);
    std::vector<qsizetype> found;
    for (qsizetype j = 0; j < qsizetype(now.size()); ++j) {
        found.clear();
        grid.overlapping(after[std::size_t(now[std::size_t(j)])].rect, mostOverlapping, found);
        for (const qsizetype i : found)
            into.push_back({i, j});
    }
}

std::vector<ControlPairing::Pair> SimilarControls::pair(std::span<const qsizetype> old,
                                                        std::span<const qsizetype> now) const {
    std::vector<ControlPairing::Pair> found;
    candidatesByIdentity(old, now, found);
    candidatesByOverlap(old, now, found);
    const auto byPlace = [](const ControlPairing::Pair& a, const ControlPairing::Pair& b) {
        return std::pair(a.before, a.after) < std::pair(b.before, b.after);
    };
    std::sort(found.begin(), found.end(), byPlace);
    // Sorting by place puts repeats side by side for unique, so each pair is scored once.
    found.erase(std::unique(found.begin(), found.end()), found.end());

    std::vector<Candidate> candidates;
    for (const ControlPairing::Pair& place : found) {
        const double points = score(before[std::size_t(old[std::size_t(place.before)])],
                                    after[std::size_t(now[std::size_t(place.after)])]);
        // Every candidate, however it was found, must reach enough on its own score.
        if (points >= enough)
            candidates.push_back({points, place.before, place.after});
    }
    // Best first; among equals, file order, so that look-alike controls pair in order.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.score != b.score ? a.score > b.score
                                  : std::pair(a.before, a.after) < std::pair(b.before, b.after);
    });
    std::vector<char> oldTaken(old.size(), 0);
    std::vector<char> nowTaken(now.size(), 0);
    std::vector<ControlPairing::Pair> pairs;
    // Each candidate is taken only if neither of its controls is paired yet. Example: two old OK
    // buttons at positions 0 and 1 and two new ones at 0 and 1, all scoring alike, are visited as
    // (0,0), (0,1), (1,0), (1,1), so (0,0) and (1,1) are taken.
    for (const Candidate& candidate : candidates) {
        char& oldSide = oldTaken[std::size_t(candidate.before)];
        char& nowSide = nowTaken[std::size_t(candidate.after)];
        if (oldSide || nowSide)
            continue;
        oldSide = nowSide = 1;
        // Positions in the lists are turned back into indices in the sets here.
        pairs.push_back({old[std::size_t(candidate.before)], now[std::size_t(candidate.after)]});
    }
    return pairs;
}

} // namespace ovra
