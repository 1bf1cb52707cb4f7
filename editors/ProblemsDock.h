#pragma once

#include "FindingMarks.h"
#include "ProblemsColumnWidths.h"

#include "ProblemsModel.h"

#include <QDockWidget>
#include <QSize>
#include <QTimer>

#include <memory>
#include <vector>

namespace ovra {

class FlatTableView;
class LiveSetCheck;
class PreviewMeasure;
class ScreenEditor;
struct ScreenSetContext;

// The dock listing what the set checks find in the open set. Each change of the document is
// checked at once for what it touched and what that can affect, and only the rows of the
// controls whose findings changed are updated. A full check runs when a set is opened, when
// its code page or the screen size changes and when asked for: a moment later, in short
// slices between events, reading the document's controls where they are. A double click
// selects the control on its screen.
class ProblemsDock : public QDockWidget {
    Q_OBJECT
public:
    ProblemsDock(ScreenEditor& editor, const ScreenSetContext& context, QWidget* parent = nullptr);
    ~ProblemsDock() override;

    void setLanguage(FindingLanguage language);
    void setScreenSize(const QSize& size);
    // The trial run's program and what is wrong in it, below the set's findings; none clears.
    void showProgramMessages(const QString& program, const std::vector<MachineMessage>& messages);
    // Checks the whole set again soon.
    void scheduleCheck();

    FlatTableView& list() { return *table; }
    const ProblemsModel& problemsModel() const { return model; }
    std::vector<LocatedFinding> findings() const { return model.findings(); }
    // True while a full check is waiting or running.
    bool isChecking() const;
    // Ends at once a full check that waits or runs and shows the result: for whoever needs
    // the findings of the set as it is now.
    void finishPendingCheck();

signals:
    // Each time a newer result is shown, with the worst severity found on each control, for
    // the marks on the surface.
    void findingsChanged(const FindingMarks::Worst& worst);

private:
    void followDocument();
    void startCheck();
    bool checkSlice();
    void checkNextSlice();
    void finishCheck();
    void takeIn(const std::vector<ControlId>& ids);
    void remove(const std::vector<ControlId>& ids);
    void settleEdit();
    void showTouched(bool renumbered);
    void showAll(std::vector<LocatedFinding> located);
    void fitColumns();
    bool updateMark(ControlId control, const std::vector<SetFinding>& findings);
    std::vector<ControlId> documentOrder() const;
    void showControl(const QModelIndex& index);

    ScreenEditor& editor;
    const ScreenSetContext& context;
    ProblemsModel model;
    FlatTableView* table;
    ProblemsColumnWidths columnWidths;
    // The screen and position with the longest text among the findings shown, for the widths
    // of their columns: kept up as rows are added, found anew when all are replaced.
    struct WidestNumbers {
        qint64 screen = 0;
        qint64 control = 0;
        void note(const SetFinding& finding);
    } widest;
    QTimer delay;
    QTimer slices;
    QSize screenSize{1024, 768};
    std::unique_ptr<PreviewMeasure> measure;
    std::unique_ptr<LiveSetCheck> live;
    // The controls a full check has still to take in, from `nextToTake` on.
    std::vector<ControlId> toTake;
    std::size_t nextToTake = 0;
    bool fullCheckRunning = false;
    // Set by a removal, an insertion or a reorder, settled at the end of the edit.
    bool orderStale = false;
    bool reordered = false;
    FindingMarks::Worst worst;
};

} // namespace ovra
