#pragma once

#include "ControlEdit.h"
#include "MachineMessage.h"
#include "SetFinding.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QStringList>

#include <array>
#include <vector>

namespace ovra {

// A finding with the id its control had when the check ran.
struct LocatedFinding {
    SetFinding finding;
    ControlId control = 0;
};

// What the trial run's program has wrong, at its line.
struct ProgramMessage {
    QString program; // the file's name
    MachineMessage message;
};

// The findings as table rows, then the messages of the program the trial run loaded. Texts are made
// when a view asks for a row, so a set with a hundred thousand findings costs the interface no more
// than the rows on screen. A row keeps its finding in twenty bytes: an argument that is one number,
// as a cover's position, is kept as that number, and other argument lists once each.
class ProblemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SeverityColumn, CodeColumn, ScreenColumn, ControlColumn, MessageColumn };

    explicit ProblemsModel(QObject* parent = nullptr);

    void setFindings(std::vector<LocatedFinding> findings);
    // The findings of one control, now at `position`, in place of those it had there: the rows
    // of the others stay as they are. Only while no control changed its position.
    void setFindingsOf(ControlId control, qsizetype position, std::vector<SetFinding> findings);
    // All findings anew, keeping the rows at the start and the end that stay the same.
    void updateFindings(std::vector<LocatedFinding> findings);
    // Made from the rows on each call.
    std::vector<LocatedFinding> findings() const;
    std::size_t findingCount() const { return rows.size(); }
    ControlId controlAt(std::size_t row) const { return rows[row].control; }
    // Shown below the findings, the screen column naming the program and the control column
    // the line and column; none when the trial run has no program.
    void setProgramMessages(std::vector<ProgramMessage> messages);
    const std::vector<ProgramMessage>& programMessages() const { return programRows; }
    void setLanguage(FindingLanguage language);
    FindingLanguage findingLanguage() const { return language; }
    // Icons for error, warning and note, in that order.
    void setSeverityIcons(std::array<QIcon, 3> icons);
    // The severity column's word, in the interface's language.
    static QString severityText(FindingSeverity severity);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row {
        ControlId control = 0;
        qint32 screen = 0;
        qint32 position = 0;
        FindingCode code{};
        // 0 for none; with numberFlag the one argument's value; else its list's place, from 1.
        quint32 arguments = 0;
        // Rows packed against the same lists: equal arguments have equal places.
        friend bool operator==(const Row&, const Row&) = default;
    };
    // The argument lists the rows refer to, each once.
    struct ArgumentLists {
        std::vector<FindingArguments> lists;
        QHash<FindingArguments, quint32> places;
    };
    static constexpr quint32 numberFlag = 0x80000000u;

    static Row packed(const SetFinding& finding, ControlId control, ArgumentLists& into);
    static quint32 packedArguments(const FindingArguments& arguments, ArgumentLists& into);
    SetFinding unpacked(const Row& row) const;
    bool sameFinding(const Row& row, const ArgumentLists& lists, const Row& other,
                     const ArgumentLists& otherLists) const;
    static FindingArguments argumentsOf(const Row& row, const ArgumentLists& lists);
    void repackWhenGrown();
    QString text(const SetFinding& finding, int column) const;
    QString text(const ProgramMessage& row, int column) const;
    QVariant programData(const ProgramMessage& row, int column, int role) const;
    void replaceRows(std::size_t first, std::size_t count, std::vector<Row> by);
    void reportChanged(std::size_t first, std::size_t count);
    void replaceAllRows(std::size_t first, std::size_t count, std::vector<Row> all,
                        ArgumentLists lists);

    std::vector<Row> rows;
    ArgumentLists argumentLists;
    std::size_t listsAfterRepack = 0;
    std::vector<ProgramMessage> programRows;
    FindingLanguage language = FindingLanguage::Chinese;
    std::array<QIcon, 3> icons;
};

} // namespace ovra
