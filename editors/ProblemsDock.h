#pragma once

#include "ControlEdit.h"
#include "SetFinding.h"

#include <QDockWidget>
#include <QFutureWatcher>
#include <QIcon>
#include <QSize>
#include <QTimer>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace ovra {

class DesignView;
class ScreenEditor;
struct ScreenSetContext;

// A finding with the id its control had when the check ran.
struct LocatedFinding {
    SetFinding finding;
    ControlId control = 0;
};

// The dock listing what the set checks find in the open set. The checks run on a copy of the
// values off the interface thread, a moment after the last change, so that typing never
// waits for them; only the newest run's result is shown. A double click selects the control
// on its screen.
class ProblemsDock : public QDockWidget {
    Q_OBJECT
public:
    ProblemsDock(ScreenEditor& editor, DesignView& view, const ScreenSetContext& context,
                 QWidget* parent = nullptr);
    ~ProblemsDock() override;

    void setLanguage(FindingLanguage language);
    void setScreenSize(const QSize& size);
    // Checks again soon; changes of the document ask for this themselves.
    void scheduleCheck();

    QTreeWidget& list() { return *tree; }
    const std::vector<LocatedFinding>& findings() const { return shown; }
    // True while a check is waiting or running.
    bool isChecking() const;

signals:
    // Each time a newer result is shown.
    void findingsChanged();

private:
    void startCheck();
    void takeResult();
    void fillList();
    void showControl(QTreeWidgetItem* item);
    static QString severityText(FindingSeverity severity);
    QIcon severityIcon(FindingSeverity severity) const;

    ScreenEditor& editor;
    DesignView& view;
    const ScreenSetContext& context;
    QTreeWidget* tree;
    QTimer delay;
    QFutureWatcher<std::vector<LocatedFinding>> watcher;
    QSize screenSize{1024, 768};
    FindingLanguage language = FindingLanguage::Chinese;
    std::vector<LocatedFinding> shown;
    // From the start of a check until its result is taken, which comes after the future ends.
    bool running = false;
    // A change arrived while a check was running: run again when it ends.
    bool staleRun = false;
};

} // namespace ovra
