#pragma once

#include <QAbstractTableModel>

#include <functional>

#include <vector>

namespace ovra {

class SimulatedMachine;
struct OemTables;

// Every DRO code and LED signal with the machine's value, named as the DRO and LED dialogs
// name them, then the OEM DROs and LEDs the OEM tables name. The model keeps the values it last
// showed, so refresh() tells the views about the rows that changed and nothing else, and costs
// one comparison when the machine did not change.
class MachineReadoutModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { KindColumn, CodeColumn, NameColumn, ValueColumn };

    explicit MachineReadoutModel(const SimulatedMachine& machine, QObject* parent = nullptr);

    // Reads the machine again when its revision moved; rows whose value changed are reported.
    void refresh();
    // Adds rows for the OEM codes the tables give a value or a button's action.
    void showOemCodesOf(const OemTables& tables);

    // The rows of a DRO code, an LED signal, an OEM DRO or an OEM LED; -1 for an OEM code
    // without a row.
    static int droRow(int code) { return code; }
    static int ledRow(int signal);
    int oemDroRow(qint32 oemCode) const;
    int oemLedRow(qint32 oemCode) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The widest text of a column over every row this model can show, measured by the given
    // advance: the view sizes its columns from it without laying out each cell.
    int widestText(Column column, const std::function<int(const QString&)>& advance) const;

private:
    struct Readout {
        bool led = false;
        int function = 0;   // DroCode or LedSignal
        qint32 oemCode = 0; // for the OEM entries

        friend bool operator==(const Readout&, const Readout&) = default;
    };

    void readAll();
    double readValue(const Readout& readout) const;
    QString nameOf(const Readout& readout) const;
    QString valueText(std::size_t row) const;
    int rowOf(const Readout& wanted) const;
    void reportChangedRows(int first, int last);

    const SimulatedMachine& machine;
    QStringList droNames;
    QStringList ledNames;
    std::vector<Readout> readouts;
    std::vector<double> shown; // LEDs as 0 and 1
    quint64 shownRevision = 0;
};

} // namespace ovra
