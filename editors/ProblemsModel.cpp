/*
 * Keeps the set's findings as compact rows with the trial program's messages after them, and
 * builds text only when a view asks for a cell. setFindings replaces everything with a model
 * reset. setFindingsOf swaps the run of rows at one position, and updateFindings keeps the rows
 * that match at the start and the end, so both tell the view about as little as possible. A row
 * holds no arguments as 0, a single number below numberFlag inside itself, and any other list as a
 * 1-based place in argumentLists. Row-by-row edits share argumentLists and repackWhenGrown trims
 * it, while whole replacements bring fresh lists of their own.
 */
#include "ProblemsModel.h"

#include <algorithm>
#include <iterator>

namespace ovra {

ProblemsModel::ProblemsModel(QObject* parent) : QAbstractTableModel(parent) {}

// Everything is packed before beginResetModel, so the view sees the old rows until the swap.
// Packing against fresh lists drops the lists that only the old rows used.
void ProblemsModel::setFindings(std::vector<LocatedFinding> findings) {
    ArgumentLists lists;
    std::vector<Row> packedRows;
    packedRows.reserve(findings.size());
    for (const LocatedFinding& located : findings)
        packedRows.push_back(packed(located.finding, located.control, lists));
    beginResetModel();
    rows = std::move(packedRows);
    argumentLists = std::move(lists);
    listsAfterRepack = argumentLists.lists.size();
    endResetModel();
}

void ProblemsModel::setFindingsOf(ControlId control, qsizetype position,
                                  std::vector<SetFinding> findings) {
    // Needs the rows sorted by position, with one control's findings as one run. When no row has
    // the position, begin equals end at the insertion point: with positions [1,1,3] and position
    // 2, both are at index 2, so nothing is removed and every new row is inserted there.
    const auto [begin, end] = std::ranges::equal_range(rows, position, {}, &Row::position);
    std::vector<Row> packedRows;
    packedRows.reserve(findings.size());
    // Packed against the shared lists, so a finding that did not change gets the same place, and
    // Row's plain equality in replaceRows sees it as the same.
    for (const SetFinding& finding : findings)
        packedRows.push_back(packed(finding, control, argumentLists));
    replaceRows(std::size_t(begin - rows.begin()), std::size_t(end - begin), std::move(packedRows));
    // This path only adds lists, so it checks the growth after each edit.
    repackWhenGrown();
}

// Packed anew with lists of their own, so that lists no row uses any more are let go.
void ProblemsModel::updateFindings(std::vector<LocatedFinding> findings) {
    ArgumentLists lists;
    std::vector<Row> fresh;
    fresh.reserve(findings.size());
    for (const LocatedFinding& located : findings)
        fresh.push_back(packed(located.finding, located.control, lists));
    findings = std::vector<LocatedFinding>(); // frees the buffer: `= {}` would only empty it
    // The two sides are packed against different lists, so places cannot be compared directly;
    // sameFinding compares list contents.
    const auto same = [&](const Row& old, const Row& now) {
        return sameFinding(old, argumentLists, now, lists);
    };
    std::size_t first = 0;
    while (first < rows.size() && first < fresh.size() && same(rows[first], fresh[first]))
        ++first;
    std::size_t last = 0; // rows alike at the end
    // Bounded by what the prefix left, so the prefix and suffix never overlap. Old [A,B,C] and new
    // [A,C] give first 1 and last 1, so one old row (B) is replaced by none.
    while (last < rows.size() - first && last < fresh.size() - first &&
           same(rows[rows.size() - 1 - last], fresh[fresh.size() - 1 - last]))
        ++last;
    // Passes the count of old rows between prefix and suffix; fresh holds every row afterwards.
    replaceAllRows(first, rows.size() - first - last, std::move(fresh), std::move(lists));
}

// Rows both sides have are changed where they are; only the difference is removed or inserted,
// as each removal or insertion costs the view a pass over all its rows. Rows the same before and
// after are not reported: a moved control mostly keeps its findings, and each report repaints.
void ProblemsModel::replaceRows(std::size_t first, std::size_t count, std::vector<Row> by) {
    // Only the first `common` rows of the replaced range are changed in place; the rest is a
    // removal or an insertion, never both.
    const std::size_t common = std::min(count, by.size());
    const auto same = [&](std::size_t i) { return rows[first + i] == by[i]; };
    std::size_t from = 0;
    // Trims equal rows from the front and then from the back. With count 3 and three new rows
    // where only the first is equal, from is 1 and to is 3, so two rows are moved in and reported.
    while (from < common && same(from))
        ++from;
    std::size_t to = common;
    while (to > from && same(to - 1))
        --to;
    std::move(by.begin() + qsizetype(from), by.begin() + qsizetype(to),
              rows.begin() + qsizetype(first + from));
    reportChanged(first + from, to - from);
    const std::size_t tail = first + common;
    // Example: count 5 with two new rows gives common 2, so rows first+2 to first+4 are removed.
    if (count > common) {
        beginRemoveRows({}, int(tail), int(first + count - 1));
        rows.erase(rows.begin() + qsizetype(tail), rows.begin() + qsizetype(first + count));
        endRemoveRows();
    } else if (by.size() > common) {
        beginInsertRows({}, int(tail), int(first + by.size() - 1));
        // The new rows beyond the ones changed in place go in right after them.
        rows.insert(rows.begin() + qsizetype(tail), by.begin() + qsizetype(common), by.end());
        endInsertRows();
    }
}

// As replaceRows, where `all` holds every row afterwards: the rows outside the replaced ones are
// the same findings, packed against `lists`.
void ProblemsModel::replaceAllRows(std::size_t first, std::size_t count, std::vector<Row> all,
                                   ArgumentLists lists) {
    // The new rows that take the place of the `count` old ones: with 10 rows, count 3 and 9 rows
    // in `all`, added is 2, common is 2, and one row at first+2 is removed.
    const std::size_t added = all.size() - (rows.size() - count);
    const std::size_t common = std::min(count, added);
    const std::size_t tail = first + common;
    // Every row is taken from `all` at once, between the begin and end calls, so the view sees the
    // final count when the end call comes.
    const auto adopt = [&] {
        rows = std::move(all);
        argumentLists = std::move(lists);
        listsAfterRepack = argumentLists.lists.size();
    };
    if (count > common) {
        beginRemoveRows({}, int(tail), int(first + count - 1));
        rows.erase(rows.begin() + qsizetype(tail), rows.begin() + qsizetype(first + count));
        adopt();
        endRemoveRows();
    } else if (added > common) {
        beginInsertRows({}, int(tail), int(first + added - 1));
        adopt();
        endInsertRows();
    } else {
        adopt();
    }
    // The rows that are changed in place are reported as changed even where they happen to be
    // equal; the kept prefix and suffix are not reported.
    reportChanged(first, common);
}

void ProblemsModel::reportChanged(std::size_t first, std::size_t count) {
    // An empty range emits nothing; a range spans every column.
    if (count > 0)
        emit dataChanged(index(int(first), 0), index(int(first + count - 1), MessageColumn));
}

ProblemsModel::Row ProblemsModel::packed(const SetFinding& finding, ControlId control,
                                         ArgumentLists& into) {
    // The position is stored as 32 bits in the row.
    return {control, finding.screen, qint32(finding.control), finding.code,
            packedArguments(finding.arguments, into)};
}

quint32 ProblemsModel::packedArguments(const FindingArguments& arguments, ArgumentLists& into) {
    // No arguments is 0, which no list place uses.
    if (arguments.isEmpty())
        return 0;
    // A single number from 0 up to but not including numberFlag lives in the row itself, e.g. 5
    // becomes numberFlag|5. A negative or larger number falls through and is kept as a list.
    if (const std::optional<qint64> value = arguments.asOneNumber();
        value && *value >= 0 && *value < qint64(numberFlag))
        return numberFlag | quint32(*value);
    // The same list gets the same place, so rows packed against the same lists compare equal by
    // place.
    if (const auto found = into.places.constFind(arguments); found != into.places.cend())
        return *found;
    into.lists.push_back(arguments);
    // The place is the size after the push, so it counts from 1: the first list gets place 1.
    const quint32 place = quint32(into.lists.size());
    into.places.insert(arguments, place);
    return place;
}

FindingArguments ProblemsModel::argumentsOf(const Row& row, const ArgumentLists& lists) {
    if (row.arguments == 0)
        return {};
    if (row.arguments & numberFlag)
        return FindingArguments::numbers({qint64(row.arguments & ~numberFlag)});
    // Places count from 1, so the index is one less.
    return lists.lists[row.arguments - 1];
}

// A single number is never kept as a list, so a number and a list always differ.
bool ProblemsModel::sameFinding(const Row& row, const ArgumentLists& lists, const Row& other,
                                const ArgumentLists& otherLists) const {
    if (row.control != other.control || row.screen != other.screen ||
        row.position != other.position || row.code != other.code)
        return false;
    const auto isList = [](const Row& r) {
        return r.arguments != 0 && !(r.arguments & numberFlag);
    };
    // Zero and inline numbers mean the same in any packing, so their encoded values can be
    // compared directly.
    if (!isList(row) || !isList(other))
        return row.arguments == other.arguments;
    return argumentsOf(row, lists) == argumentsOf(other, otherLists);
}

SetFinding ProblemsModel::unpacked(const Row& row) const {
    return {row.code, row.screen, row.position, argumentsOf(row, argumentLists)};
}

// Row by row edits add lists and never take any away: when they have doubled, the rows are
// packed against the lists they use.
void ProblemsModel::repackWhenGrown() {
    // Example: 100 lists after the last repack allow up to 1224 before a repack; the 1024 keeps
    // small sets from repacking on each edit.
    if (argumentLists.lists.size() <= 2 * listsAfterRepack + 1024)
        return;
    ArgumentLists lists;
    // Each row's arguments are interned again, so only the lists still in use survive. Places
    // change but texts do not, so no view signal is sent.
    for (Row& row : rows)
        row.arguments = packedArguments(argumentsOf(row, argumentLists), lists);
    argumentLists = std::move(lists);
    listsAfterRepack = argumentLists.lists.size();
}

std::vector<LocatedFinding> ProblemsModel::findings() const {
    std::vector<LocatedFinding> all;
    all.reserve(rows.size());
    // Only finding rows are returned; program messages are left out.
    for (const Row& row : rows)
        all.push_back({unpacked(row), row.control});
    return all;
}

// Nothing to take away and nothing to add is no change: a reset would have the list measure
// every row of a large set again, as each trial without program errors ends.
void ProblemsModel::setProgramMessages(std::vector<ProgramMessage> messages) {
    if (messages.empty() && programRows.empty())
        return;
    beginResetModel();
    programRows = std::move(messages);
    endResetModel();
}

void ProblemsModel::setLanguage(FindingLanguage chosen) {
    language = chosen;
    // Every row, including program rows, is reported changed, since each message's text depends on
    // the language.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, MessageColumn));
    emit headerDataChanged(Qt::Horizontal, SeverityColumn, MessageColumn);
}

void ProblemsModel::setSeverityIcons(std::array<QIcon, 3> chosen) {
    icons = std::move(chosen);
}

int ProblemsModel::rowCount(const QModelIndex& parent) const {
    // Finding rows come first, then program rows, in one flat list.
    return parent.isValid() ? 0 : int(rows.size() + programRows.size());
}

int ProblemsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MessageColumn + 1;
}

QVariant ProblemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Rows past the findings are program messages, indexed from 0 after the last finding.
    if (const std::size_t row = std::size_t(index.row()); row >= rows.size())
        return programData(programRows[row - rows.size()], index.column(), role);
    // Unpacked on each call, so a list argument is copied out of argumentLists for each cell asked
    // for.
    const SetFinding finding = unpacked(rows[std::size_t(index.row())]);
    switch (role) {
    case Qt::DisplayRole:
        return text(finding, index.column());
    case Qt::ToolTipRole:
        return index.column() == MessageColumn ? finding.message(language) : QVariant();
    case Qt::DecorationRole:
        // The icon is picked by the severity's value, in the order error, warning, note that
        // setSeverityIcons takes.
        return index.column() == SeverityColumn ? icons[std::size_t(finding.severity())]
                                                : QVariant();
    default:
        return {};
    }
}

QString ProblemsModel::text(const SetFinding& finding, int column) const {
    switch (column) {
    case SeverityColumn:
        return severityText(finding.severity());
    case CodeColumn:
        return finding.codeName();
    case ScreenColumn:
        return QString::number(finding.screen);
    case ControlColumn:
        return QString::number(finding.control);
    default:
        return finding.message(language);
    }
}

QVariant ProblemsModel::programData(const ProgramMessage& row, int column, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return text(row, column);
    case Qt::ToolTipRole:
        return column == MessageColumn ? row.message.text(language) : QVariant();
    case Qt::DecorationRole:
        return column == SeverityColumn ? icons[std::size_t(row.message.severity())] : QVariant();
    default:
        return {};
    }
}

QString ProblemsModel::text(const ProgramMessage& row, int column) const {
    const MachineMessage& message = row.message;
    switch (column) {
    case SeverityColumn:
        return severityText(message.severity());
    case CodeColumn:
        return message.codeName();
    case ScreenColumn:
        return row.program;
    case ControlColumn:
        if (message.line <= 0)
            return {};
        return message.column > 0 ? QStringLiteral("%1:%2").arg(message.line).arg(message.column)
                                  : QString::number(message.line);
    default:
        return message.text(language);
    }
}

QVariant ProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers have text; rows have no header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case SeverityColumn:
        return tr("严重程度");
    case CodeColumn:
        return tr("代码");
    case ScreenColumn:
        return tr("画面");
    case ControlColumn:
        return tr("控件");
    default:
        return tr("说明");
    }
}

QString ProblemsModel::severityText(FindingSeverity severity) {
    switch (severity) {
    case FindingSeverity::Error:
        return tr("错误");
    case FindingSeverity::Warning:
        return tr("警告");
    case FindingSeverity::Note:
        // Note breaks out of the switch, and so does any value that is not Error or Warning: both
        // get the note word.
        break;
    }
    return tr("提示");
}

} // namespace ovra
