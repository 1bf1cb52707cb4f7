#pragma once

#include "ControlPairing.h"
#include "ControlRecord.h"

#include <span>
#include <utility>
#include <vector>

namespace ovra {

class TextComparison;

// The scored pairing of the controls that no identical record took, within one kind on one
// screen. Candidates come from what identifies a control (a caption, the function, the hot
// key) and from overlapping rectangles, never from every pair, so a crowded screen costs what
// its candidates cost.
class SimilarControls {
public:
    SimilarControls(ControlView before, ControlView after, const TextComparison& texts);

    // Pairs among the given controls, which are all of one kind on one screen.
    std::vector<ControlPairing::Pair> pair(std::span<const qsizetype> before,
                                           std::span<const qsizetype> after) const;

    // What two controls share, in points; pairs below `enough` are no pairs.
    double score(const ControlRecord& before, const ControlRecord& after) const;
    static constexpr double enough = 3;

private:
    struct Candidate {
        double score;
        qsizetype before;
        qsizetype after;
    };
    using Key = std::pair<quint64, qsizetype>; // a hashed identity and the control it names

    void identityKeys(const ControlRecord& record, bool isBefore, qsizetype index,
                      std::vector<Key>& into) const;
    void candidatesByIdentity(std::span<const qsizetype> before, std::span<const qsizetype> after,
                              std::vector<ControlPairing::Pair>& into) const;
    void candidatesByOverlap(std::span<const qsizetype> before, std::span<const qsizetype> after,
                             std::vector<ControlPairing::Pair>& into) const;
    bool isBlank(const ControlRecord& record, int field) const;

    // A key shared by more controls than this identifies none of them.
    static constexpr std::size_t mostSharingAKey = 16;
    static constexpr qsizetype mostOverlapping = 32;

    ControlView before;
    ControlView after;
    const TextComparison& texts;
    const ControlRecord blank;
};

} // namespace ovra
