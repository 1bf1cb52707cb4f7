#pragma once

#include "ControlEdit.h"
#include "ControlIdTable.h"
#include "ControlList.h"
#include "ControlView.h"
#include "ScreenColours.h"

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <vector>

namespace ovra {

// The controls of the open screen set, each with a stable id, and the undo stack that every
// change goes through. Controls are lent out read-only; a change is a command pushed on the
// stack, and its redo and undo announce what they changed.
class ScreenSetDocument : public QObject {
    Q_OBJECT
public:
    explicit ScreenSetDocument(QObject* parent = nullptr);
    ~ScreenSetDocument() override;

    ControlView controls() const { return list; }
    std::size_t size() const { return list.size(); }
    const ControlRecord& at(std::size_t index) const { return *list[index]; }
    ControlId idAt(std::size_t index) const { return listIds[index]; }
    // A walk of the list, for a caller that holds a record and not its position; 0 for a record
    // that is not the set's.
    ControlId idOf(const ControlRecord& record) const;
    const ControlRecord* find(ControlId id) const;
    // An id for a control about to be inserted, so that the caller knows it beforehand.
    ControlId newId() { return nextId++; }
    // A burst number no other editor uses, so that only steps of one burst merge.
    quint64 newBurst() { return nextBurst++; }

    // Counts the changes to which controls the list holds and in what order: positions found
    // before stay valid while it stays. A changed field leaves it; controlsChanged tells that.
    quint64 revision() const { return listRevision; }

    QUndoStack& undoStack() { return stack; }
    const ScreenColours& colours() const { return screenColours; }

    // Each of these is one undo step named `name`; none is pushed when nothing changes.
    // Copies of the given controls go to `change`; what differs afterwards is recorded.
    using ValueChange = std::function<void(std::vector<ControlRecord>& values)>;
    bool changeControls(const QString& name, const std::vector<ControlId>& ids,
                        const ValueChange& change, quint64 mergeBurst = 0);
    // Appends controls, each under the id given (see newId).
    bool appendControls(const QString& name,
                        std::vector<std::pair<ControlId, ControlRecord>> values);
    bool removeControls(const QString& name, const std::vector<ControlId>& ids);
    // A new stacking order holding every control once.
    bool reorderControls(const QString& name, const std::vector<ControlId>& order);
    // Pushes a recorded difference; a non-zero burst lets the next step of the burst fold in.
    void push(const QString& name, ControlEdit edit, quint64 mergeBurst = 0);

    // New screen colours as one undo step; none is pushed when they are the same.
    bool changeColours(const QString& name, const ScreenColours& colours);

    // A freshly read set replaces everything; the undo stack starts empty.
    void replaceAll(ControlList controls, const ScreenColours& colours = ScreenColours());
    // Hands the controls out and leaves the document empty, the undo stack too.
    ControlList takeAll();

    // Moves the controls from one side of a recorded difference to the other.
    void apply(const ControlEdit& edit, bool forward);
    void applyColours(const ScreenColours& colours);

signals:
    void controlsInserted(const std::vector<ControlId>& ids);
    // Before the records go, so that whatever draws them can let go first.
    void controlsRemoving(const std::vector<ControlId>& ids);
    // `fields` holds every field that changed in any of them: what shows only a control's
    // texts or kind has nothing to do when a drag moved it.
    void controlsChanged(const std::vector<ControlId>& ids, ControlFields::FieldSet fields);
    void controlsReordered();
    // Everything was replaced.
    void controlsReset();
    void coloursChanged();
    // Any of the above happened, once per step.
    void edited();

private:
    void removeForEdit(const std::vector<ControlEdit::Placed>& gone);
    void insertForEdit(const std::vector<ControlEdit::Placed>& come);
    std::vector<ControlId> changeForEdit(const std::vector<ControlFields::Change>& changes,
                                         bool forward, ControlFields::FieldSet& fields);
    void orderForEdit(const std::vector<ControlId>& order);
    void forgetIds();
    void giveIds();

    ControlList list;
    // The id of each control, in the list's order.
    std::vector<ControlId> listIds;
    ScreenColours screenColours;
    QUndoStack stack;
    // Each control by id. Ids are never handed out twice, so that one kept past its control's
    // end finds nothing; a set read afresh starts the table at the next id.
    ControlIdTable<ControlRecord*> records{nullptr};
    ControlId nextId = 1;
    quint64 nextBurst = 1;
    quint64 listRevision = 0;
};

} // namespace ovra
