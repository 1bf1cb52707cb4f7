#include "OutlineDock.h"

#include "ActivationRepaintFilter.h"
#include "ControlSettingsLauncher.h"
#include "OutlineModel.h"
#include "ScreenEditor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

namespace ovra {

namespace {
// Matches controls by their description; a screen stays when one of its controls matches.
class OutlineFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Unfiltered, a screen has rows when the model gives it some. Asked by the tree for every
    // screen, the proxy would otherwise map each screen's rows, collapsed or not: two ints a
    // control of the whole set.
    bool hasChildren(const QModelIndex& parent) const override {
        if (!filterRegularExpression().pattern().isEmpty())
            return QSortFilterProxyModel::hasChildren(parent);
        const QModelIndex source = mapToSource(parent);
        if (parent.isValid() && !source.isValid())
            return false;
        return sourceModel()->hasChildren(source);
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
        if (filterRegularExpression().pattern().isEmpty())
            return true;
        if (!sourceParent.isValid())
            return false; // recursive filtering keeps it for a matching control
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    }
};
} // namespace

OutlineDock::OutlineDock(ScreenEditor& editor, ControlSettingsLauncher& settingsLauncher,
                         const ScreenSetContext& context, QWidget* parent)
    : QDockWidget(tr("控件列表"), parent), editor(editor), settingsLauncher(settingsLauncher),
      model(new OutlineModel(editor.document, context, this)), proxy(new OutlineFilter(this)),
      treeView(new QTreeView), filterEdit(new QLineEdit) {
    setObjectName(QStringLiteral("outlineDock"));
    proxy->setSourceModel(model);
    proxy->setRecursiveFilteringEnabled(true);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy->setFilterKeyColumn(OutlineModel::DescriptionColumn);
    filterEdit->setObjectName(QStringLiteral("outlineFilter"));
    filterEdit->setPlaceholderText(tr("筛选"));
    filterEdit->setClearButtonEnabled(true);
    buildTree();
    auto* contents = new QWidget;
    auto* layout = new QVBoxLayout(contents);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(filterEdit);
    layout->addWidget(treeView);
    setWidget(contents);

    connect(filterEdit, &QLineEdit::textChanged, this, &OutlineDock::applyFilter);
    followTreeSelection =
        connect(treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &OutlineDock::selectOnSurface);
    connect(treeView, &QTreeView::doubleClicked, this, &OutlineDock::openSettings);
    connect(&editor.editingState(), &EditingState::selectionChanged, this,
            &OutlineDock::showSurfaceSelection);
}

OutlineDock::~OutlineDock() = default;

void OutlineDock::buildTree() {
    treeView->setObjectName(QStringLiteral("outlineTree"));
    treeView->setModel(proxy);
    treeView->setUniformRowHeights(true); // keeps long lists cheap to lay out
    treeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView->header()->setStretchLastSection(false);
    treeView->header()->setSectionResizeMode(OutlineModel::DescriptionColumn, QHeaderView::Stretch);
    treeView->header()->setSectionResizeMode(OutlineModel::LockColumn,
                                             QHeaderView::ResizeToContents);
    // Each changed row has the column sized again: from the rows in view, not from a thousand.
    treeView->header()->setResizeContentsPrecision(0);
    treeView->installEventFilter(this);
    ActivationRepaintFilter::installOn(*treeView);
    // Only the screens on the surface open by themselves: laying out every row of a large set
    // would cost more than opening it.
    expandShownScreens();
    connect(proxy, &QAbstractItemModel::modelReset, this, &OutlineDock::expandShownScreens);
    connect(&editor.editingState(), &EditingState::screenChanged, this,
            &OutlineDock::expandShownScreens);
    // A screen that gains controls opens, so that what was pasted or placed is in sight.
    connect(proxy, &QAbstractItemModel::rowsInserted, treeView, [this](const QModelIndex& parent) {
        if (parent.isValid())
            treeView->expand(parent);
    });
}

void OutlineDock::expandShownScreens() {
    for (const qint32 screen : {qint32(0), editor.currentScreen()})
        treeView->expand(proxy->mapFromSource(model->screenIndex(screen)));
}

// The same controls in any order: the order only says which one carries the reference mark.
bool OutlineDock::holdsExactly(const std::vector<ControlId>& members,
                               const std::vector<ControlId>& chosen) {
    if (members.size() != chosen.size())
        return false;
    const std::unordered_set<ControlId> held(members.begin(), members.end());
    return std::all_of(chosen.begin(), chosen.end(),
                       [&held](ControlId control) { return held.contains(control); });
}

ControlId OutlineDock::controlOf(const QModelIndex& row) const {
    return model->controlAt(proxy->mapToSource(row));
}

QModelIndex OutlineDock::rowOf(ControlId control) const {
    return proxy->mapFromSource(model->indexOf(control));
}

// The screen of the row the user chose last, or of the first chosen control.
qint32 OutlineDock::screenToShow(const std::vector<ControlId>& chosen) const {
    const ControlId current = controlOf(treeView->selectionModel()->currentIndex());
    const bool currentChosen = std::find(chosen.begin(), chosen.end(), current) != chosen.end();
    const ControlRecord* record = editor.document.find(currentChosen ? current : chosen.front());
    return record ? record->screenNumber : editor.currentScreen();
}

// Showing the surface's selection in the tree chooses rows, which calls this again: a choice
// the surface already holds changes nothing, so the two never chase each other.
void OutlineDock::selectOnSurface() {
    if (model->isFollowingDocument())
        return;
    std::vector<ControlId> chosen;
    for (const QModelIndex& row : treeView->selectionModel()->selectedRows()) {
        if (const ControlId control = controlOf(row))
            chosen.push_back(control);
    }
    if (holdsExactly(editor.selection().members(), chosen))
        return;
    // The row chosen last goes last, so that it carries the reference mark.
    const ControlId current = controlOf(treeView->selectionModel()->currentIndex());
    if (const auto at = std::find(chosen.begin(), chosen.end(), current); at != chosen.end())
        std::rotate(at, at + 1, chosen.end());
    {
        const qint32 screen = chosen.empty() ? editor.currentScreen() : screenToShow(chosen);
        EditingState& state = editor.editingState();
        state.setCurrentScreen(screen);
        const EditingState::Batch oneAnnouncement(state);
        editor.clearSelection();
        for (const ControlId control : chosen) {
            const ControlRecord* record = editor.document.find(control);
            if (record && record->screenNumber == screen)
                editor.addToSelection(control);
        }
    }
    // Locked controls and those of other screens cannot be selected: their rows let go.
    if (editor.selection().size() != chosen.size())
        showSurfaceSelection();
}

void OutlineDock::showSurfaceSelection() {
    const auto& members = editor.selection().members();
    const std::unordered_set<ControlId> wanted(members.begin(), members.end());
    QItemSelectionModel& selection = *treeView->selectionModel();
    selection.select(rowRuns(model->indexesOf(wanted)),
                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (const QModelIndex marked = rowOf(members.empty() ? 0 : members.back()); marked.isValid()) {
        selection.setCurrentIndex(marked, QItemSelectionModel::NoUpdate);
        treeView->scrollTo(marked);
    }
}

// Neighbouring rows as one range: comparing selections costs a range against each range.
QItemSelection OutlineDock::rowRuns(const QModelIndexList& sourceRows) const {
    QItemSelection runs;
    QModelIndex first;
    QModelIndex last;
    for (const QModelIndex& source : sourceRows) {
        const QModelIndex row = proxy->mapFromSource(source);
        if (!row.isValid())
            continue;
        if (last.isValid() && row.parent() == last.parent() && row.row() == last.row() + 1) {
            last = row;
            continue;
        }
        if (first.isValid())
            runs.select(first, last);
        first = last = row;
    }
    if (first.isValid())
        runs.select(first, last);
    return runs;
}

// Rows filtered out drop from the tree's selection, not from the surface's: the tree's
// selection is not followed while the filter changes.
void OutlineDock::applyFilter(const QString& text) {
    disconnect(followTreeSelection);
    proxy->setFilterFixedString(text);
    treeView->expandAll();
    followTreeSelection =
        connect(treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &OutlineDock::selectOnSurface);
    showSurfaceSelection();
}

void OutlineDock::openSettings(const QModelIndex& row) {
    const ControlId control = controlOf(row);
    if (!control || row.column() == OutlineModel::LockColumn)
        return;
    settingsLauncher.editProperties(control);
}

bool OutlineDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == treeView && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        emit deleteRequested();
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace ovra
