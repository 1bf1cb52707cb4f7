#pragma once

#include "ControlView.h"

#include <QtGlobal>

#include <vector>

namespace ovra {

class TextComparison;

// Pairs the controls of two versions of a screen set that are the same control, kept, moved
// or edited, whatever their places in the file. Only controls of one kind on one screen can
// pair. Identical records pair first; then what is left pairs by a score of what the two
// share: captions and other texts that are not the empty record's, the function with its OEM
// code, the hot key, and how much their rectangles overlap. Best scores pair first; a pair
// that shares too little is no pair, and its controls count as removed and added.
class ControlPairing {
public:
    struct Pair {
        qsizetype before;
        qsizetype after;
        bool identical = false; // every field equal, the rectangle too
        qint32 screen = 0;      // the control's screen in `after`, read while it is at hand
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    struct Result {
        std::vector<Pair> pairs;        // by `after`
        std::vector<qsizetype> removed; // indices in `before`, ascending
        std::vector<qsizetype> added;   // indices in `after`, ascending
    };

    static Result pair(ControlView before, ControlView after, const TextComparison& texts);
};

} // namespace ovra
