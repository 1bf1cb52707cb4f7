#pragma once

#include "BitmapCheck.h"
#include "ControlRecord.h"
#include "OwnFindingRuns.h"
#include "SetChecker.h"
#include "SetFinding.h"
#include "StackingGrid.h"

#include <QSize>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ovra {

// The set checks kept up to date while the set changes. A change re-checks the controls it
// touched and those it can affect: the controls that lie inside it on the screens it is shown
// with, which it may cover or stop covering, and the controls sharing its hot keys. So an edit
// costs what the change reaches, not what the set holds. Its findings are those
// SetChecker::check gives for the same controls. Controls are known by ids that stay while
// their positions move.
class LiveSetCheck {
public:
    using Id = quint32;

    LiveSetCheck(const ScreenSetContext& context, QSize screenSize, const KindFacts& kinds,
                 const PreviewMeasure* measure = nullptr);

    // Every control's id once, in drawing order: before controls are taken in or updated, and
    // again after any removal, insertion or reorder.
    void setOrder(std::vector<Id> order);
    // A control's own checks alone, for a whole set taken in control by control; then
    // crossCheckAll().
    void takeIn(Id id, const ControlRecord& control);
    // The checks between controls, over all of them: after a whole set or a new order.
    void crossCheckAll();

    // A control that changed, or arrived (its id already in the order).
    void update(Id id, const ControlRecord& control);
    // A control that goes.
    void remove(Id id);

    // Every finding, ordered as SetChecker::check orders them.
    std::vector<SetFinding> findings() const;
    // One control's findings, in that order; none for an unknown id.
    std::vector<SetFinding> findingsOf(Id id) const;
    bool knows(Id id) const { return find(id) != nullptr; }
    const std::vector<Id>& order() const { return drawingOrder; }
    // Where the order puts the control; -1 when it is not in it.
    qsizetype positionOf(Id id) const;
    // The controls whose findings may have changed since the last call, each once.
    std::vector<Id> takeTouched();

private:
    // Ids start at 1: 0 says there is no such control.
    static constexpr Id noControl = 0;

    struct Entry {
        qint32 screen = 0;
        qint32 hotKey = 0;
        StackingGrid::Slot slot = 0; // in its screen's grid, which keeps its rectangle
        Id clashesWith = noControl;
        Id coveredBy = noControl;
        OwnFindingRuns::Run own = OwnFindingRuns::none; // its findings alone
        qint32 position = -1; // in the drawing order, for ids in it, known or not
        bool opaque = false;
        bool known = false;
        bool filed = false; // while its rectangle is not empty
    };
    // Where a control was or is, to follow what a change reaches.
    struct Place {
        Rect rect;
        qint32 screen = 0;
        qint32 hotKey = 0;
        bool opaque = false;
    };
    Entry& enter(Id id, const ControlRecord& control);
    void attach(Id id, Entry& entry, const Rect& rect);
    void detach(Id id, const Entry& entry);
    void recheckAcross(Id id, const Place* before, const Place* after);
    Rect rectOf(const Entry& entry) const;
    Place placeOf(const Entry& entry) const;
    void insideOf(qint32 screen, const Rect& rect, std::unordered_set<Id>& into) const;
    void recover(Id id);
    void regroup(qint32 hotKey, Id changed = noControl);
    void touch(Id id);
    void releaseSlack();
    Entry* find(Id id);
    const Entry* find(Id id) const;
    Entry& at(Id id) { return *find(id); }
    const Entry& at(Id id) const { return *find(id); }
    Entry& slotOf(Id id);
    Entry& entryFor(Id id);

    SetChecker checker;
    BitmapCheck bitmaps;
    const KindFacts& kinds;
    // By id, from the first one: the document hands ids out from 1 upward, so a table costs
    // one entry a control where a hash map costs a node and a bucket besides. It holds the
    // controls' positions too.
    std::vector<Entry> entries;
    Id firstId = 0;
    OwnFindingRuns ownFindings;
    std::vector<Id> drawingOrder;
    std::unordered_map<qint32, StackingGrid> screens;
    std::unordered_map<qint32, std::vector<Id>> hotKeys;
    std::unordered_set<Id> touchedSet;
    std::vector<Id> touched;
};

} // namespace ovra
