#pragma once

#include "ControlView.h"
#include "SetFinding.h"

#include <functional>
#include <span>
#include <vector>

namespace ovra {

// Controls that share a hot key and can be on screen together: on the same screen, or one on
// a screen and one among the persistent controls. Sorting keeps this fast on large sets.
class HotKeyClashes {
public:
    // Each control in turn, in the set's order; then report.
    void note(const ControlRecord& control, qsizetype index);

    struct Keyed {
        qint32 hotKey;
        qint32 screen;
        qsizetype index;
        auto operator<=>(const Keyed&) const = default;
    };

    // One hot key's controls, ordered by screen and then by position in the set: each control
    // that clashes, with the control it is reported against.
    using Clash = std::function<void(const Keyed& control, const Keyed& earlier)>;
    static void clashesWithin(std::span<const Keyed> sameKey, const Clash& clash);
    // Every clash of the controls noted, one key after another.
    void report(const Clash& clash);
    static SetFinding finding(const Keyed& control, const Keyed& earlier);
    static FindingArguments argumentsAgainst(const Keyed& earlier);

private:
    std::vector<Keyed> keyed;
};

} // namespace ovra
