#include "ProblemsModel.h"

namespace ovra {

ProblemsModel::ProblemsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ProblemsModel::setFindings(std::vector<LocatedFinding> findings) {
    beginResetModel();
    rows = std::move(findings);
    endResetModel();
}

void ProblemsModel::setLanguage(FindingLanguage chosen) {
    language = chosen;
    if (!rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, MessageColumn));
    emit headerDataChanged(Qt::Horizontal, SeverityColumn, MessageColumn);
}

void ProblemsModel::setSeverityIcons(std::array<QIcon, 3> chosen) {
    icons = std::move(chosen);
}

int ProblemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows.size());
}

int ProblemsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MessageColumn + 1;
}

QVariant ProblemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= rows.size())
        return {};
    const SetFinding& finding = rows[std::size_t(index.row())].finding;
    switch (role) {
    case Qt::DisplayRole:
        return text(finding, index.column());
    case Qt::ToolTipRole:
        return index.column() == MessageColumn ? finding.message(language) : QVariant();
    case Qt::DecorationRole:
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

QVariant ProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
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
        break;
    }
    return tr("提示");
}

} // namespace ovra
