#include "FindingTable.h"

#include <QRegularExpression>

namespace ovra {

namespace {

// The English words are the ones the tool's reports print.
QString severityWord(FindingSeverity severity, FindingLanguage language) {
    if (language == FindingLanguage::English)
        return severityName(severity);
    switch (severity) {
    case FindingSeverity::Error:
        return QStringLiteral("错误");
    case FindingSeverity::Warning:
        return QStringLiteral("警告");
    case FindingSeverity::Note:
        break;
    }
    return QStringLiteral("提示");
}

// The reader sees "…" where a check fills in a value; a table cell cannot hold a bare "|".
QString readableMessage(const SetFinding& finding, FindingLanguage language) {
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QString message = finding.message(language);
    message.replace(placeholder, QStringLiteral("…"));
    return message.replace(QLatin1Char('|'), QLatin1Char('/'));
}

} // namespace

QString FindingTable::markdown(FindingLanguage language) {
    const bool chinese = language == FindingLanguage::Chinese;
    QString table = chinese ? QStringLiteral("| 代码 | 严重程度 | 信息 |\n|---|---|---|\n")
                            : QStringLiteral("| Code | Severity | Message |\n|---|---|---|\n");
    for (const FindingCode code : allFindingCodes()) {
        SetFinding finding;
        finding.code = code;
        table += QStringLiteral("| %1 | %2 | %3 |\n")
                     .arg(finding.codeName(), severityWord(finding.severity(), language),
                          readableMessage(finding, language));
    }
    return table;
}

} // namespace ovra
