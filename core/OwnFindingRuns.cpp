/*
 * Interns each control's own finding list as a numbered run with a user count. use() tries the
 * likely run, else looks the list up by hash, making a run the first time; release() erases a run
 * at zero users and recycles its number. runs holds pointers to keys inside the index, which stay
 * valid across rehashing since unordered_map nodes don't move.
 */
#include "OwnFindingRuns.h"

#include <QHashFunctions>

#include <algorithm>

namespace ovra {

namespace {

// Texts are shared through the pool; numbers cost nothing to keep twice.
bool pooled(const FindingArguments& arguments) {
    return arguments.holdsTexts() && !arguments.isEmpty();
}

} // namespace

std::size_t OwnFindingRuns::Hash::operator()(const Findings& findings) const {
    std::size_t seed = 0;
    for (const Finding& finding : findings)
        seed = qHashMulti(seed, int(finding.code), finding.arguments);
    return seed;
}

OwnFindingRuns::Run OwnFindingRuns::use(std::vector<SetFinding>& findings, Run likely) {
    if (findings.empty())
        return none;
    // Only here are the findings left untouched; on the other path their arguments are moved out.
    if (likely != none && isRun(likely, findings)) {
        ++users[likely];
        return likely;
    }
    Findings key;
    key.reserve(findings.size());
    for (SetFinding& finding : findings)
        key.push_back({finding.code, std::move(finding.arguments)});
    auto found = index.find(key);
    if (found == index.end()) {
        shareArguments(key);
        found = index.emplace(std::move(key), takeNumber()).first;
        runs[found->second] = &found->first;
    }
    ++users[found->second];
    return found->second;
}

bool OwnFindingRuns::isRun(Run run, const std::vector<SetFinding>& findings) const {
    const Findings& held = findingsOf(run);
    return std::equal(held.begin(), held.end(), findings.begin(), findings.end(),
                      [](const Finding& kept, const SetFinding& found) {
                          return kept.code == found.code && kept.arguments == found.arguments;
                      });
}

// Number 0 is taken by the initial entries of runs and users, so new numbers start at 1; freed
// ones are reused last-freed first.
OwnFindingRuns::Run OwnFindingRuns::takeNumber() {
    if (freeRuns.empty()) {
        runs.push_back(nullptr);
        users.push_back(0);
        return Run(runs.size() - 1);
    }
    const Run run = freeRuns.back();
    freeRuns.pop_back();
    return run;
}

// Equal lists in different runs share one copy too; the lists no run holds any more are
// dropped once the pool has doubled.
void OwnFindingRuns::shareArguments(Findings& findings) {
    for (Finding& finding : findings) {
        if (pooled(finding.arguments))
            finding.arguments = *argumentPool.insert(finding.arguments);
    }
    // After a prune to 500 lists, the next comes once the pool passes 2024.
    if (argumentPool.size() > 2 * poolSizeAfterPrune + 1024)
        pruneArguments();
}

void OwnFindingRuns::pruneArguments() {
    // Only lists some live run still holds survive the rebuild.
    QSet<FindingArguments> used;
    for (const auto& [findings, run] : index) {
        for (const Finding& finding : findings) {
            if (pooled(finding.arguments))
                used.insert(finding.arguments);
        }
    }
    argumentPool = std::move(used);
    poolSizeAfterPrune = argumentPool.size();
}

void OwnFindingRuns::release(Run run) {
    if (run == none || --users[run] != 0)
        return;
    // The run's key is found through its own pointer, so the erase must come before the pointer is
    // cleared.
    index.erase(index.find(*runs[run]));
    runs[run] = nullptr;
    freeRuns.push_back(run);
}

const std::vector<OwnFindingRuns::Finding>& OwnFindingRuns::findingsOf(Run run) const {
    return run == none ? noFindings : *runs[run];
}

} // namespace ovra
