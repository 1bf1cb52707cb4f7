#include "OutlineModel.h"

#include "KindIcons.h"
#include "KindRegistry.h"
#include "ScreenSetContext.h"
#include "ScreenSetDocument.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <iterator>

namespace ovra {

namespace {
// A screen row has no parent; a control row keeps its screen's slot plus one.
constexpr quintptr screenRowTag = 0;
// Each run of rows inserted or removed costs the views a pass over the screen's rows: past this
// many runs in one step, the screen's rows are replaced whole.
constexpr std::size_t manyRuns = 32;

// How many runs of neighbouring rows the members make.
template <typename IsMember>
std::size_t runsIn(const std::vector<ControlId>& controls, IsMember isMember) {
    std::size_t runs = 0;
    bool inRun = false;
    for (const ControlId control : controls) {
        const bool member = isMember(control);
        runs += member && !inRun ? 1 : 0;
        inRun = member;
    }
    return runs;
}

} // namespace

OutlineModel::OutlineModel(ScreenSetDocument& document, const ScreenSetContext& context,
                           QObject* parent)
    : QAbstractItemModel(parent), document(document), context(context) {
    for (std::size_t slot = 0; slot < screens.size(); ++slot)
        rows[slot].screen = screens[slot];
    for (const KindEntry& entry : KindRegistry::entries())
        icons.insert(entry.kind, KindIcons::forKind(entry.kind));
    rebuild();
    connect(&document, &ScreenSetDocument::controlsInserted, this, &OutlineModel::insertControls);
    connect(&document, &ScreenSetDocument::controlsRemoving, this, &OutlineModel::removeControls);
    connect(&document, &ScreenSetDocument::controlsChanged, this, &OutlineModel::changeControls);
    connect(&document, &ScreenSetDocument::controlsReordered, this, &OutlineModel::reorderControls);
    connect(&document, &ScreenSetDocument::controlsReset, this, [this] {
        const QScopedValueRollback following(followingDocument, true);
        beginResetModel();
        rebuild();
        endResetModel();
    });
}

OutlineModel::~OutlineModel() = default;

QString OutlineModel::screenCaption(qint32 screen) {
    if (screen == 0)
        return tr("persistent控件");
    return QStringLiteral("#%1").arg(screen);
}

int OutlineModel::slotOf(qint32 screen) {
    const auto found = std::find(screens.begin(), screens.end(), screen);
    return found == screens.end() ? -1 : int(found - screens.begin());
}

// An empty name or text still needs a row that says what it is.
QString OutlineModel::describe(const ControlRecord& record) const {
    if (std::optional<QString> text = KindRegistry::outlineText(record, context.codePage))
        return *text;
    return tr("未知控件 %1").arg(record.kind);
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= ColumnCount)
        return {};
    if (!parent.isValid())
        return row < int(rows.size()) ? createIndex(row, column, screenRowTag) : QModelIndex();
    if (parent.internalId() != screenRowTag)
        return {};
    const int slot = parent.row();
    if (row >= int(rows[slot].controls.size()))
        return {};
    return createIndex(row, column, quintptr(slot + 1));
}

QModelIndex OutlineModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == screenRowTag)
        return {};
    return createIndex(int(child.internalId() - 1), 0, screenRowTag);
}

int OutlineModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(rows.size());
    if (parent.internalId() != screenRowTag || parent.column() != 0)
        return 0;
    return int(rows[parent.row()].controls.size());
}

int OutlineModel::columnCount(const QModelIndex&) const {
    return ColumnCount;
}

ControlId OutlineModel::controlAt(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == screenRowTag)
        return 0;
    const auto& controls = rows[index.internalId() - 1].controls;
    return index.row() < int(controls.size()) ? controls[index.row()] : 0;
}

const ControlRecord* OutlineModel::recordAt(const QModelIndex& index) const {
    const ControlId control = controlAt(index);
    return control ? document.find(control) : nullptr;
}

QModelIndex OutlineModel::screenIndex(qint32 screen) const {
    const int slot = slotOf(screen);
    return slot < 0 ? QModelIndex() : createIndex(slot, 0, screenRowTag);
}

QModelIndex OutlineModel::indexOf(ControlId control, int column) const {
    const int slot = slotOfControl.value(control);
    if (slot < 0)
        return {};
    const auto& controls = rows[std::size_t(slot)].controls;
    const auto at = std::find(controls.begin(), controls.end(), control);
    if (at == controls.end())
        return {};
    return createIndex(int(at - controls.begin()), column, quintptr(slot + 1));
}

QModelIndexList OutlineModel::indexesOf(const std::unordered_set<ControlId>& controls) const {
    QModelIndexList found;
    if (controls.empty())
        return found;
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        const auto& shown = rows[slot].controls;
        for (std::size_t row = 0; row < shown.size(); ++row) {
            if (controls.contains(shown[row]))
                found << createIndex(int(row), DescriptionColumn, quintptr(slot + 1));
        }
    }
    return found;
}

void OutlineModel::refreshTexts() {
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        const int count = int(rows[slot].controls.size());
        if (count > 0)
            emit dataChanged(createIndex(0, DescriptionColumn, quintptr(slot + 1)),
                             createIndex(count - 1, DescriptionColumn, quintptr(slot + 1)),
                             {Qt::DisplayRole});
    }
}

QVariant OutlineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (index.internalId() == screenRowTag) {
        if (index.column() == DescriptionColumn && role == Qt::DisplayRole)
            return screenCaption(rows[index.row()].screen);
        return {};
    }
    const ControlRecord* record = recordAt(index);
    if (!record)
        return {};
    if (role == ControlIdRole)
        return controlAt(index);
    return controlData(*record, index.column(), role);
}

QVariant OutlineModel::controlData(const ControlRecord& record, int column, int role) const {
    if (column == LockColumn)
        return role == Qt::CheckStateRole ? QVariant(record.locked ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return describe(record);
    case Qt::DecorationRole:
        return icons.value(record.kind);
    default:
        return {};
    }
}

bool OutlineModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (index.column() != LockColumn || role != Qt::CheckStateRole)
        return false;
    const ControlId control = controlAt(index);
    return control && toggleLock(control, value.toInt() == Qt::Checked);
}

// The row is brought up to date by the document's announcement of the change.
bool OutlineModel::toggleLock(ControlId control, bool locked) {
    const ControlRecord* record = document.find(control);
    if (!record || record->locked == locked)
        return false;
    return document.changeControls(
        locked ? tr("锁定") : tr("解锁"), {control},
        [locked](std::vector<ControlRecord>& values) { values.front().locked = locked; });
}

Qt::ItemFlags OutlineModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.internalId() == screenRowTag)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == LockColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant OutlineModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == LockColumn ? tr("锁定") : tr("控件");
}

std::array<std::vector<ControlId>, OutlineModel::screens.size()> OutlineModel::currentRows() const {
    std::array<std::vector<ControlId>, screens.size()> wanted;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const int slot = slotOf(document.at(i).screenNumber);
        if (slot >= 0)
            wanted[slot].push_back(document.idAt(i));
    }
    return wanted;
}

void OutlineModel::rebuild() {
    auto wanted = currentRows();
    slotOfControl.clear();
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        rows[slot].controls = std::move(wanted[slot]);
        for (const ControlId control : rows[slot].controls)
            slotOfControl.set(control, qint8(slot));
    }
}

void OutlineModel::insertControls(const std::vector<ControlId>& ids) {
    const QScopedValueRollback following(followingDocument, true);
    std::unordered_set<ControlId> arriving;
    std::unordered_set<int> touched;
    for (const ControlId control : ids) {
        const ControlRecord* record = document.find(control);
        const int slot = record ? slotOf(record->screenNumber) : -1;
        if (slot >= 0) {
            arriving.insert(control);
            touched.insert(slot);
        }
    }
    if (arriving.empty())
        return;
    const auto wanted = currentRows();
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        if (touched.contains(int(slot)))
            insertRuns(int(slot), wanted[slot], arriving);
    }
}

// Each run of arriving controls is one insertion of rows, in ascending order so that the
// rows before it already stand as the document has them.
void OutlineModel::insertRuns(int slot, const std::vector<ControlId>& wanted,
                              const std::unordered_set<ControlId>& arriving) {
    const auto arrives = [&arriving](ControlId control) { return arriving.contains(control); };
    if (runsIn(wanted, arrives) > manyRuns) {
        replaceRows(slot, wanted);
        return;
    }
    auto& controls = rows[slot].controls;
    const QModelIndex parent = createIndex(slot, 0, screenRowTag);
    std::size_t at = 0;
    while (at < wanted.size()) {
        if (!arriving.contains(wanted[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < wanted.size() && arriving.contains(wanted[end]))
            ++end;
        const std::size_t into = std::min(at, controls.size());
        beginInsertRows(parent, int(into), int(into + end - at - 1));
        controls.insert(controls.begin() + std::ptrdiff_t(into),
                        wanted.begin() + std::ptrdiff_t(at), wanted.begin() + std::ptrdiff_t(end));
        for (std::size_t i = at; i < end; ++i)
            slotOfControl.set(wanted[i], qint8(slot));
        endInsertRows();
        at = end;
    }
}

void OutlineModel::removeControls(const std::vector<ControlId>& ids) {
    const QScopedValueRollback following(followingDocument, true);
    std::unordered_map<int, std::unordered_set<ControlId>> leaving;
    for (const ControlId control : ids) {
        if (const int slot = slotOfControl.value(control); slot >= 0)
            leaving[slot].insert(control);
    }
    for (const auto& [slot, controls] : leaving)
        removeRuns(slot, controls);
}

// From the last row up, so that the rows of a run not yet removed keep their places.
void OutlineModel::removeRuns(int slot, const std::unordered_set<ControlId>& leaving) {
    auto& controls = rows[slot].controls;
    const auto leaves = [&leaving](ControlId control) { return leaving.contains(control); };
    if (runsIn(controls, leaves) > manyRuns) {
        std::vector<ControlId> staying;
        std::copy_if(controls.begin(), controls.end(), std::back_inserter(staying),
                     [&leaves](ControlId control) { return !leaves(control); });
        replaceRows(slot, std::move(staying));
        return;
    }
    const QModelIndex parent = createIndex(slot, 0, screenRowTag);
    int last = int(controls.size()) - 1;
    while (last >= 0) {
        if (!leaving.contains(controls[last])) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && leaving.contains(controls[first - 1]))
            --first;
        beginRemoveRows(parent, first, last);
        for (int i = first; i <= last; ++i)
            slotOfControl.erase(controls[i]);
        controls.erase(controls.begin() + first, controls.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void OutlineModel::replaceRows(int slot, std::vector<ControlId> wanted) {
    auto& controls = rows[slot].controls;
    const QModelIndex parent = createIndex(slot, 0, screenRowTag);
    if (!controls.empty()) {
        beginRemoveRows(parent, 0, int(controls.size()) - 1);
        for (const ControlId control : controls)
            slotOfControl.erase(control);
        controls.clear();
        endRemoveRows();
    }
    if (wanted.empty())
        return;
    beginInsertRows(parent, 0, int(wanted.size()) - 1);
    controls = std::move(wanted);
    for (const ControlId control : controls)
        slotOfControl.set(control, qint8(slot));
    endInsertRows();
}

// A control that changed screen moves its row; the others repaint theirs.
// A row shows a control's kind, texts and lock, never where it is: moves and resizes leave
// every row as it was.
void OutlineModel::changeControls(const std::vector<ControlId>& ids,
                                  ControlFields::FieldSet fields) {
    if (ControlFields::onlyPlaceChanged(fields))
        return;
    const QScopedValueRollback following(followingDocument, true);
    std::vector<ControlId> moved;
    std::unordered_map<int, std::unordered_set<ControlId>> changed;
    for (const ControlId control : ids) {
        const ControlRecord* record = document.find(control);
        const int before = slotOfControl.value(control);
        const int after = record ? slotOf(record->screenNumber) : -1;
        if (before != after)
            moved.push_back(control);
        else if (before >= 0)
            changed[before].insert(control);
    }
    if (!moved.empty()) {
        removeControls(moved);
        insertControls(moved);
    }
    for (const auto& [slot, controls] : changed)
        announceChangedRows(slot, controls);
}

void OutlineModel::announceChangedRows(int slot, const std::unordered_set<ControlId>& changed) {
    const auto& controls = rows[slot].controls;
    int first = -1;
    int last = -1;
    for (int row = 0; row < int(controls.size()); ++row) {
        if (changed.contains(controls[row])) {
            first = first < 0 ? row : first;
            last = row;
        }
    }
    if (first >= 0)
        emit dataChanged(createIndex(first, 0, quintptr(slot + 1)),
                         createIndex(last, ColumnCount - 1, quintptr(slot + 1)));
}

// The same rows in a new order: the views keep their selection through the moved indexes.
void OutlineModel::reorderControls() {
    const QScopedValueRollback following(followingDocument, true);
    auto wanted = currentRows();
    QList<QPersistentModelIndex> parents;
    std::unordered_map<ControlId, int> newRows;
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        if (rows[slot].controls == wanted[slot])
            continue;
        parents << QPersistentModelIndex(createIndex(int(slot), 0, screenRowTag));
        for (std::size_t row = 0; row < wanted[slot].size(); ++row)
            newRows[wanted[slot][row]] = int(row);
    }
    if (parents.isEmpty())
        return;
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    std::vector<ControlId> held;
    held.reserve(std::size_t(persistent.size()));
    for (const QModelIndex& index : persistent)
        held.push_back(controlAt(index));
    for (const QPersistentModelIndex& parent : parents) {
        const int slot = parent.row();
        rows[slot].controls = std::move(wanted[slot]);
    }
    for (qsizetype i = 0; i < persistent.size(); ++i) {
        const auto moved = newRows.find(held[std::size_t(i)]);
        if (moved != newRows.end())
            changePersistentIndex(persistent[i], createIndex(moved->second, persistent[i].column(),
                                                             persistent[i].internalId()));
    }
    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

} // namespace ovra
