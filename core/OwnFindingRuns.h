#pragma once

#include "SetFinding.h"

#include <QSet>

#include <unordered_map>
#include <vector>

namespace ovra {

// The findings each control has alone, kept once for all the controls that have the same:
// on a large set most controls of a kind and size find the same things, so a control holds
// the number of its run and the run its findings. A run no control uses any more is let go
// and its number given to the next new one. Number 0 is the run with no findings.
class OwnFindingRuns {
public:
    using Run = quint32;
    static constexpr Run none = 0;

    OwnFindingRuns() = default;
    // The runs are found by where the index keeps them.
    OwnFindingRuns(const OwnFindingRuns&) = delete;
    OwnFindingRuns& operator=(const OwnFindingRuns&) = delete;

    // A finding of a control alone: its screen is the control's, its position the order's.
    struct Finding {
        FindingCode code;
        FindingArguments arguments;
        friend bool operator==(const Finding&, const Finding&) = default;
    };

    // The run of these findings, with one more user; their arguments may be taken. `likely` is a
    // run they may well be, such as the control's own before an edit: it is compared first,
    // which costs less than finding the run by their hash when they are.
    Run use(std::vector<SetFinding>& findings, Run likely = none);
    // One user fewer.
    void release(Run run);
    const std::vector<Finding>& findingsOf(Run run) const;
    // How many distinct runs are kept.
    std::size_t size() const { return index.size(); }

private:
    using Findings = std::vector<Finding>;
    struct Hash {
        std::size_t operator()(const Findings& findings) const;
    };

    bool isRun(Run run, const std::vector<SetFinding>& findings) const;
    Run takeNumber();
    void shareArguments(Findings& findings);
    void pruneArguments();

    std::unordered_map<Findings, Run, Hash> index;
    std::vector<const Findings*> runs{nullptr}; // by number; null while free
    std::vector<quint32> users{0};
    std::vector<Run> freeRuns;
    Findings noFindings;
    QSet<FindingArguments> argumentPool;
    qsizetype poolSizeAfterPrune = 0;
};

} // namespace ovra
