/*
 * Builds a table of readouts with one fixed row for each DRO code and LED signal, followed by rows
 * for the OEM codes that the OEM tables name. Each row shows its kind, code, name and a cached
 * value. The constructor fills the fixed rows and reads every value. showOemCodesOf replaces the
 * OEM tail under a model reset. refresh reads the machine again only when its revision differs
 * from the one shown, and reports each run of changed rows as one dataChanged range. data formats
 * values from `shown`, not from the machine, so views see what the last read found.
 */
#include "MachineReadoutModel.h"

#include "DroSettingsDialog.h"
#include "LedSettingsDialog.h"
#include "SimulatedMachine.h"

#include <algorithm>
#include <set>

namespace ovra {

namespace {

// Plain == would report a NaN reading as changed on every refresh, since NaN never equals itself;
// here sameValue(NaN, NaN) is true and sameValue(1.0, NaN) is false.
bool sameValue(double a, double b) {
    return a == b || (a != a && b != b); // a NaN that stays NaN is no change
}

} // namespace

MachineReadoutModel::MachineReadoutModel(const SimulatedMachine& machine, QObject* parent)
    : QAbstractTableModel(parent), machine(machine), droNames(DroSettingsDialog::functionChoices()),
      ledNames(LedSettingsDialog::signalChoices()) {
    // The fixed rows come first and in order, which is why droRow(code) is the code itself and
    // ledRow(signal) is droCodeCount + signal. OEM rows only ever follow them.
    for (int code = 0; code < droCodeCount; ++code)
        readouts.push_back({false, code, 0});
    for (int signal = 0; signal < ledSignalCount; ++signal)
        readouts.push_back({true, signal, 0});
    // Fills `shown` row for row with `readouts` before any view asks, because data() indexes both
    // by the same row.
    readAll();
}

void MachineReadoutModel::readAll() {
    shownRevision = machine.revision();
    shown.clear();
    for (const Readout& readout : readouts)
        shown.push_back(readValue(readout));
}

void MachineReadoutModel::showOemCodesOf(const OemTables& tables) {
    // The sets drop duplicates, so a code that has both a value and a button action gets one row,
    // and they sort OEM rows by ascending code.
    std::set<qint32> dros;
    std::set<qint32> leds;
    for (const auto& [code, value] : tables.droValues)
        dros.insert(code);
    for (const auto& [code, lit] : tables.ledStates)
        leds.insert(code);
    for (const auto& [code, action] : tables.buttonActions) {
        if (action.kind == OemActionKind::SetOemDro)
            dros.insert(action.target);
        else if (action.kind == OemActionKind::ToggleOemLed)
            leds.insert(action.target);
    }
    // Keeps the fixed rows and rebuilds the OEM tail from scratch, so a code the tables no longer
    // name loses its row.
    std::vector<Readout> wanted(readouts.begin(), readouts.begin() + droCodeCount + ledSignalCount);
    for (qint32 code : dros)
        wanted.push_back({false, int(DroCode::Oem), code});
    for (qint32 code : leds)
        wanted.push_back({true, int(LedSignal::Oem), code});
    // With the same rows the views are spared a full reset.
    if (wanted == readouts)
        return;
    beginResetModel();
    readouts = std::move(wanted);
    // The values are read between begin and end, so the new rows and their values reach the views
    // together.
    readAll();
    endResetModel();
}

int MachineReadoutModel::ledRow(int signal) {
    return droCodeCount + signal;
}

int MachineReadoutModel::rowOf(const Readout& wanted) const {
    // Searches only the OEM tail, linearly; a code no table names gives -1.
    for (std::size_t row = droCodeCount + ledSignalCount; row < readouts.size(); ++row) {
        if (readouts[row] == wanted)
            return int(row);
    }
    return -1;
}

int MachineReadoutModel::oemDroRow(qint32 oemCode) const {
    return rowOf({false, int(DroCode::Oem), oemCode});
}

int MachineReadoutModel::oemLedRow(qint32 oemCode) const {
    return rowOf({true, int(LedSignal::Oem), oemCode});
}

double MachineReadoutModel::readValue(const Readout& readout) const {
    if (readout.led)
        return machine.led(LedSignal(readout.function), readout.oemCode) ? 1 : 0;
    return machine.dro(DroCode(readout.function), readout.oemCode);
}

void MachineReadoutModel::refresh() {
    // readAll already set shownRevision, so a machine that has not moved costs only this
    // comparison.
    if (machine.revision() == shownRevision)
        return;
    shownRevision = machine.revision();
    // Neighbouring rows that changed go out as one range, so a moving axis costs one signal.
    int firstChanged = -1;
    // For example, if rows 3, 4 and 5 changed and row 6 did not, reaching row 6 emits 3..5 once. A
    // run that reaches the last row is emitted after the loop.
    for (int row = 0; row < rowCount(); ++row) {
        const double value = readValue(readouts[std::size_t(row)]);
        double& before = shown[std::size_t(row)];
        if (!sameValue(value, before)) {
            before = value;
            if (firstChanged < 0)
                firstChanged = row;
            continue;
        }
        if (firstChanged >= 0)
            reportChangedRows(firstChanged, row - 1);
        firstChanged = -1;
    }
    if (firstChanged >= 0)
        reportChangedRows(firstChanged, rowCount() - 1);
}

void MachineReadoutModel::reportChangedRows(int first, int last) {
    // Only the value column is read from the machine, so the range covers that column and the
    // display role alone.
    emit dataChanged(index(first, ValueColumn), index(last, ValueColumn), {Qt::DisplayRole});
}

int MachineReadoutModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(readouts.size());
}

int MachineReadoutModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ValueColumn + 1;
}

QVariant MachineReadoutModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole &&
        (index.column() == ValueColumn || index.column() == CodeColumn))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const Readout& readout = readouts[std::size_t(index.row())];
    switch (index.column()) {
    case KindColumn:
        return readout.led ? tr("LED") : tr("DRO");
    case CodeColumn:
        // Shows the DRO code or LED signal number; an OEM row's own code appears in its name
        // instead.
        return readout.function;
    case NameColumn:
        return nameOf(readout);
    default:
        return valueText(std::size_t(index.row()));
    }
}

QString MachineReadoutModel::nameOf(const Readout& readout) const {
    const QStringList& names = readout.led ? ledNames : droNames;
    // The dialogs pad some captions to line up; a table does not need it.
    QString name = readout.function < names.size() ? names[readout.function].trimmed()
                                                   : QString::number(readout.function);
    const bool oem = readout.led ? readout.function == int(LedSignal::Oem)
                                 : readout.function == int(DroCode::Oem);
    return oem ? QStringLiteral("%1 %2").arg(name).arg(readout.oemCode) : name;
}

QString MachineReadoutModel::valueText(std::size_t row) const {
    const double value = shown[row];
    // An LED, cached as 0 or 1, shows one of two captions. A DRO shows four decimals, e.g. 12.5
    // gives "12.5000".
    if (readouts[row].led)
        return value != 0 ? tr("亮") : tr("灭");
    return QString::number(value, 'f', 4);
}

QVariant MachineReadoutModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return {};
    switch (section) {
    case KindColumn:
        return tr("种类");
    case CodeColumn:
        return tr("代码");
    case NameColumn:
        return tr("名称");
    default:
        return tr("数值");
    }
}

int MachineReadoutModel::widestText(Column column,
                                    const std::function<int(const QString&)>& advance) const {
    // The header caption is counted too, so a column is never narrower than its title.
    int widest = advance(headerData(column, Qt::Horizontal).toString());
    switch (column) {
    case KindColumn:
        return std::max({widest, advance(tr("LED")), advance(tr("DRO"))});
    case CodeColumn:
        return std::max(widest, advance(QString::number(std::max(droCodeCount, ledSignalCount))));
    case NameColumn:
        for (const QStringList* names : {&droNames, &ledNames}) {
            for (const QString& name : *names)
                widest = std::max(widest, advance(name.trimmed() + QStringLiteral(" 00000")));
        }
        return widest;
    case ValueColumn:
        return std::max({widest, advance(QString::number(-99999.0, 'f', 4)), advance(tr("亮")),
                         advance(tr("灭"))});
    }
    return widest;
}

} // namespace ovra
