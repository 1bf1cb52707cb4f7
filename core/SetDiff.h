#pragma once

#include "ControlFields.h"
#include "ScreenSetData.h"

#include <QtGlobal>

#include <vector>

namespace ovra {

class CodePage;

// What changed from one version of a screen set to another, control by control: the controls
// added and removed, and for each control kept (see ControlPairing) whether it moved, was
// resized, changed its place in the drawing order among its screen's controls, and which
// fields changed. Texts compare in each set's own code page.
class SetDiff {
public:
    struct FieldChange {
        int field; // a ControlFields number
        ControlFields::Value before;
        ControlFields::Value after;
    };
    struct Control {
        enum class Change { Added, Removed, Kept };
        Change change = Change::Kept;
        qsizetype before = -1; // the index in the old set, or -1 when added
        qsizetype after = -1;  // the index in the new set, or -1 when removed
        bool moved = false;
        bool resized = false;
        bool restacked = false;
        std::vector<FieldChange> fields; // the rectangle among them; in field order
        // A change beyond the place and the size.
        bool edited() const;
    };
    struct ColourChange {
        int index; // in file order
        quint32 before;
        quint32 after;
    };
    struct Counts {
        qsizetype added = 0;
        qsizetype removed = 0;
        qsizetype moved = 0;
        qsizetype resized = 0;
        qsizetype changed = 0;
        qsizetype restacked = 0;
        qsizetype colours = 0;
    };

    static SetDiff compare(const ScreenSetData& before, const CodePage& beforePage,
                           const ScreenSetData& after, const CodePage& afterPage);

    // A field's name as dump writes it.
    static QString fieldName(int field);

    bool same() const { return controls.empty() && colours.empty(); }
    Counts counts() const;

    // Every control that differs: kept ones by their place in the new set, then the removed.
    std::vector<Control> controls;
    std::vector<ColourChange> colours;
};

} // namespace ovra
