/*
 * Runs the screen set's checks and keeps the problems table and each control's worst-severity mark
 * in step with the document. A change of screen size or a reset restarts a settle timer; when it
 * fires, startCheck builds a fresh LiveSetCheck and feeds it the controls in timed slices off a
 * zero-interval timer, then finishCheck cross-checks, lists every finding and emits
 * findingsChanged. Between full checks, document signals feed single controls to the checker and
 * set flags, and the edited signal lets settleEdit renumber and show only what changed. A
 * program's messages are listed beside the findings, with notes left out.
 */
#include "ProblemsDock.h"

#include "ActivationRepaintFilter.h"
#include "FindingMarks.h"
#include "FlatTableView.h"
#include "FreedMemory.h"
#include "KindRegistry.h"
#include "LiveSetCheck.h"
#include "PreviewTextMeasure.h"
#include "ScreenEditor.h"
#include "ScreenSetContext.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace ovra {

namespace {

// Long enough that a burst of changes to the file's settings is checked once.
constexpr int settleMilliseconds = 300;
// Short enough that input between two slices of a full check waits no longer than a frame.
constexpr qint64 sliceMilliseconds = 8;
// The clock is read only every 64 controls, so a slice can run past its 8 ms by up to 63 controls'
// work.
constexpr std::size_t controlsBetweenClockReadings = 64;

} // namespace

ProblemsDock::ProblemsDock(ScreenEditor& editor, const ScreenSetContext& context, QWidget* parent)
    : QDockWidget(tr("问题"), parent), editor(editor), context(context), table(new FlatTableView),
      columnWidths(*table), measure(std::make_unique<PreviewTextMeasure>()) {
    setObjectName(QStringLiteral("problemsDock"));
    table->setObjectName(QStringLiteral("problemsList"));
    model.setSeverityIcons({style()->standardIcon(QStyle::SP_MessageBoxCritical),
                            style()->standardIcon(QStyle::SP_MessageBoxWarning),
                            style()->standardIcon(QStyle::SP_MessageBoxInformation)});
    table->setModel(&model);
    // The message is read first: it follows the severity, and takes what the short columns
    // leave of a narrow dock; a long one is elided, whole in its tooltip.
    QHeaderView& header = *table->horizontalHeader();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(ProblemsModel::MessageColumn, QHeaderView::Stretch);
    // Only the header's visual order changes; the model's column numbers stay as they are.
    header.moveSection(ProblemsModel::MessageColumn, ProblemsModel::SeverityColumn + 1);
    setWidget(table);
    ActivationRepaintFilter::installOn(*table);
    // Fitted before any check so that the severity and code columns have widths even for an empty
    // table.
    fitColumns();
    delay.setSingleShot(true);
    delay.setInterval(settleMilliseconds);
    connect(&delay, &QTimer::timeout, this, &ProblemsDock::startCheck);
    slices.setSingleShot(true);
    // Interval 0: each slice runs on the event loop's next turn, after the events already queued.
    slices.setInterval(0);
    connect(&slices, &QTimer::timeout, this, &ProblemsDock::checkNextSlice);
    // Files on disk, such as the bitmaps, change without the document knowing.
    auto* checkAll = new QAction(tr("全部重新检查"), table);
    checkAll->setObjectName(QStringLiteral("checkAllAgain"));
    connect(checkAll, &QAction::triggered, this, &ProblemsDock::startCheck);
    table->addAction(checkAll);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Until startCheck makes a checker, live is null and the handlers that use it return early.
    followDocument();
    connect(table, &QAbstractItemView::doubleClicked, this, &ProblemsDock::showControl);
    scheduleCheck();
}

ProblemsDock::~ProblemsDock() = default;

void ProblemsDock::followDocument() {
    const ScreenSetDocument& document = editor.document;
    connect(&document, &ScreenSetDocument::controlsReset, this, [this] {
        live.reset(); // its controls are gone; the full check makes another
        // A slice already queued then finds the run stopped and returns without touching the null
        // checker.
        fullCheckRunning = false;
        scheduleCheck();
    });
    connect(&document, &ScreenSetDocument::controlsInserted, this,
            [this](const std::vector<ControlId>& ids) {
                if (!live)
                    return;
                // The order is brought up to date before the new controls are taken in; orderStale
                // also makes the next settleEdit show every row again.
                live->setOrder(documentOrder());
                orderStale = true;
                takeIn(ids);
            });
    connect(&document, &ScreenSetDocument::controlsRemoving, this, &ProblemsDock::remove);
    connect(&document, &ScreenSetDocument::controlsChanged, this, &ProblemsDock::takeIn);
    connect(&document, &ScreenSetDocument::controlsReordered, this, [this] {
        orderStale = true;
        // Only flags: the order and the cross-checks are redone once in settleEdit rather than on
        // each signal.
        reordered = true;
    });
    connect(&document, &ScreenSetDocument::edited, this, &ProblemsDock::settleEdit);
}

void ProblemsDock::setLanguage(FindingLanguage language) {
    model.setLanguage(language);
    fitColumns();
}

void ProblemsDock::showProgramMessages(const QString& program,
                                       const std::vector<MachineMessage>& messages) {
    std::vector<ProgramMessage> rows;
    for (const MachineMessage& message : messages) {
        if (message.severity() != FindingSeverity::Note)
            rows.push_back({program, message});
    }
    model.setProgramMessages(std::move(rows));
    fitColumns();
}

void ProblemsDock::setScreenSize(const QSize& size) {
    screenSize = size;
    scheduleCheck();
}

void ProblemsDock::scheduleCheck() {
    delay.start();
}

bool ProblemsDock::isChecking() const {
    // Also true during the settle delay, before any slice has run.
    return delay.isActive() || fullCheckRunning;
}

void ProblemsDock::finishPendingCheck() {
    if (delay.isActive())
        startCheck();
    if (!fullCheckRunning)
        return;
    slices.stop();
    // Slices run back to back, holding the event loop, until every control is taken in, so the
    // findings are complete on return.
    while (!checkSlice()) {
    }
    finishCheck();
}

std::vector<ControlId> ProblemsDock::documentOrder() const {
    const ScreenSetDocument& document = editor.document;
    std::vector<ControlId> order;
    order.reserve(document.size());
    // Findings name their control by its index in this vector, which is the document's index.
    for (std::size_t i = 0; i < document.size(); ++i)
        order.push_back(document.idAt(i));
    return order;
}

// A new checker, since the code page, the folder or the screen size may have changed; the
// controls are read where they lie, a slice at a time, and the edits meanwhile are followed.
void ProblemsDock::startCheck() {
    delay.stop();
    live =
        std::make_unique<LiveSetCheck>(context, screenSize, KindRegistry::facts(), measure.get());
    toTake = documentOrder();
    nextToTake = 0;
    // Taking in follows the same order the checker is given, the document's as of now.
    live->setOrder(toTake);
    orderStale = false;
    reordered = false;
    fullCheckRunning = true;
    slices.start();
}

// True when every control is taken in.
bool ProblemsDock::checkSlice() {
    QElapsedTimer clock;
    clock.start();
    const ScreenSetDocument& document = editor.document;
    while (nextToTake < toTake.size()) {
        const ControlId id = toTake[nextToTake++];
        // Controls deleted since startCheck are skipped, as find gives null for them.
        if (const ControlRecord* record = document.find(id))
            live->takeIn(id, *record);
        // With 1000 controls the clock is read after 64, 128 and so on; if 8 ms have passed at
        // 640, this returns false and checkNextSlice queues the next slice.
        if (nextToTake % controlsBetweenClockReadings == 0 && clock.elapsed() >= sliceMilliseconds)
            return nextToTake == toTake.size();
    }
    return true;
}

void ProblemsDock::checkNextSlice() {
    if (!fullCheckRunning)
        return;
    if (checkSlice())
        finishCheck();
    else
        slices.start();
}

void ProblemsDock::finishCheck() {
    fullCheckRunning = false;
    toTake = std::vector<ControlId>(); // frees the buffer: `= {}` would only empty it
    // Inserts and removals during the slices changed positions, so the order is set again before
    // cross-checking.
    live->setOrder(documentOrder());
    live->crossCheckAll();
    // The touched list is emptied and dropped: showAll below lists every finding, so the next
    // showTouched starts from nothing.
    live->takeTouched();
    const std::vector<ControlId>& order = live->order();
    std::vector<LocatedFinding> located;
    worst.clear();
    for (SetFinding& finding : live->findings()) {
        // finding.control is a position in the checker's order, mapped back here to the control's
        // id.
        const ControlId id = order[std::size_t(finding.control)];
        worst.keep(id, finding.severity());
        located.push_back({std::move(finding), id});
    }
    showAll(std::move(located));
    emit findingsChanged(worst);
    // What the check and the open before it made on the way is freed by now.
    returnFreedMemory();
}

// Inserted or changed controls. While a full check runs only what they show alone is taken:
// the checks between controls follow when it ends.
void ProblemsDock::takeIn(const std::vector<ControlId>& ids) {
    if (!live)
        return;
    for (const ControlId id : ids) {
        const ControlRecord* record = editor.document.find(id);
        if (!record)
            continue;
        if (fullCheckRunning)
            live->takeIn(id, *record);
        else
            live->update(id, *record);
    }
}

void ProblemsDock::remove(const std::vector<ControlId>& ids) {
    if (!live)
        return;
    for (const ControlId id : ids)
        live->remove(id);
    // Positions after the removed controls shift, so the next settleEdit renumbers.
    orderStale = true;
}

void ProblemsDock::settleEdit() {
    if (!live)
        return;
    // Kept before the flags are cleared below; it decides whether showTouched redraws every row.
    const bool renumbered = orderStale;
    if (orderStale)
        live->setOrder(documentOrder());
    // During a full check the cross-checks wait for finishCheck, which runs them over the whole
    // set.
    if (reordered && !fullCheckRunning)
        live->crossCheckAll();
    orderStale = false;
    reordered = false;
    // Nothing is shown while a full check runs; finishCheck lists everything when it ends.
    if (!fullCheckRunning)
        showTouched(renumbered);
}

// Positions moved when controls came, went or were reordered: then every row is compared;
// otherwise only the rows of the controls touched are replaced.
void ProblemsDock::showTouched(bool renumbered) {
    const std::vector<ControlId> touched = live->takeTouched();
    if (touched.empty() && !renumbered)
        return;
    bool marksChanged = false;
    for (const ControlId id : touched)
        marksChanged |= updateMark(id, live->findingsOf(id));
    if (renumbered) {
        const std::vector<ControlId>& order = live->order();
        std::vector<LocatedFinding> located;
        for (SetFinding& finding : live->findings()) {
            const ControlId id = order[std::size_t(finding.control)];
            located.push_back({std::move(finding), id});
        }
        showAll(std::move(located));
    } else {
        for (const ControlId id : touched) {
            std::vector<SetFinding> findings = live->findingsOf(id);
            for (const SetFinding& finding : findings)
                widest.note(finding);
            // The widest numbers only grow on this path, since rows not touched are not measured
            // again.
            model.setFindingsOf(id, live->positionOf(id), std::move(findings));
        }
        fitColumns();
    }
    if (marksChanged)
        emit findingsChanged(worst);
}

namespace {

// Digits plus a minus sign: 0 gives 1, 345 gives 3, -12 gives 3.
int decimalLength(qint64 value) {
    int length = value < 0 ? 2 : 1;
    for (qint64 rest = value / 10; rest != 0; rest /= 10)
        ++length;
    return length;
}

void keepLonger(qint64& kept, qint64 value) {
    // Keeps the longer text, not the larger value: kept 9 and value 10 gives 10; kept 10 and value
    // -5, both two long, keeps 10.
    if (decimalLength(value) > decimalLength(kept))
        kept = value;
}

} // namespace

void ProblemsDock::WidestNumbers::note(const SetFinding& finding) {
    keepLonger(screen, finding.screen);
    keepLonger(control, finding.control);
}

void ProblemsDock::showAll(std::vector<LocatedFinding> located) {
    // Reset before a full listing so that widths can shrink when long numbers are gone.
    widest = {};
    for (const LocatedFinding& each : located)
        widest.note(each.finding);
    model.updateFindings(std::move(located));
    fitColumns();
}

void ProblemsDock::fitColumns() {
    ProblemsColumnWidths::Samples samples;
    for (const FindingSeverity severity :
         {FindingSeverity::Error, FindingSeverity::Warning, FindingSeverity::Note})
        samples[ProblemsModel::SeverityColumn].append(ProblemsModel::severityText(severity));
    for (const FindingCode code : allFindingCodes())
        samples[ProblemsModel::CodeColumn].append(SetFinding{code, 0, 0, {}}.codeName());
    samples[ProblemsModel::ScreenColumn].append(QString::number(widest.screen));
    samples[ProblemsModel::ControlColumn].append(QString::number(widest.control));
    // Rows from findingCount on are not findings, so widest does not cover them; their texts are
    // read from the model.
    for (int row = int(model.findingCount()); row < model.rowCount(); ++row) {
        for (const int column :
             {ProblemsModel::CodeColumn, ProblemsModel::ScreenColumn, ProblemsModel::ControlColumn})
            samples[std::size_t(column)].append(model.index(row, column).data().toString());
    }
    columnWidths.fit(samples);
}

// True when the control's mark changed.
bool ProblemsDock::updateMark(ControlId control, const std::vector<SetFinding>& findings) {
    std::optional<FindingSeverity> after;
    for (const SetFinding& finding : findings) {
        // The smallest severity value found is kept; with no findings `after` stays empty, which
        // clears the mark.
        if (!after || int(finding.severity()) < int(*after))
            after = finding.severity();
    }
    // findingsChanged is emitted only when the mark really differs from the one held.
    if (worst.find(control) == after)
        return false;
    worst.set(control, after);
    return true;
}

void ProblemsDock::showControl(const QModelIndex& index) {
    const std::size_t at = std::size_t(index.row());
    // Only finding rows lead to a control; double-clicking a row after them does nothing.
    if (!index.isValid() || at >= model.findingCount())
        return;
    const ControlId control = model.controlAt(at);
    const ControlRecord* record = editor.document.find(control);
    if (!record)
        return; // deleted since the check ran
    EditingState& state = editor.editingState();
    // The screen is switched first, so the control is selected on the screen it lies on.
    state.setCurrentScreen(record->screenNumber);
    // Held to the end of the method, so that clearing and adding the selection make one
    // announcement.
    const EditingState::Batch oneAnnouncement(state);
    editor.clearSelection();
    editor.addToSelection(control);
}

} // namespace ovra
