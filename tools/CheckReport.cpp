#include "CheckReport.h"

#include "ApplicationVersion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace ovra {

namespace {

constexpr FindingLanguage language = FindingLanguage::English;

QString where(const SetFinding& finding) {
    return QStringLiteral("screen %1, control %2").arg(finding.screen).arg(finding.control);
}

QJsonObject sarifLocation(const QString& file, const SetFinding& finding) {
    const QJsonObject artifact{{QStringLiteral("uri"), file}};
    const QJsonObject logical{
        {QStringLiteral("name"), QStringLiteral("control %1").arg(finding.control)},
        {QStringLiteral("fullyQualifiedName"),
         QStringLiteral("screen %1/control %2").arg(finding.screen).arg(finding.control)},
        {QStringLiteral("kind"), QStringLiteral("element")}};
    return {{QStringLiteral("physicalLocation"),
             QJsonObject{{QStringLiteral("artifactLocation"), artifact}}},
            {QStringLiteral("logicalLocations"), QJsonArray{logical}}};
}

QJsonObject sarifResult(const QString& file, const SetFinding& finding) {
    return {{QStringLiteral("ruleId"), finding.codeName()},
            {QStringLiteral("level"), severityName(finding.severity())},
            {QStringLiteral("message"),
             QJsonObject{{QStringLiteral("text"), finding.message(language)}}},
            {QStringLiteral("locations"), QJsonArray{sarifLocation(file, finding)}}};
}

// One rule per code that occurs, described by its first message.
QJsonArray sarifRules(const std::vector<SetFinding>& findings) {
    std::map<QString, const SetFinding*> first;
    for (const SetFinding& finding : findings)
        first.emplace(finding.codeName(), &finding);
    QJsonArray rules;
    for (const auto& [code, finding] : first) {
        const QJsonObject level{{QStringLiteral("level"), severityName(finding->severity())}};
        rules.append(QJsonObject{{QStringLiteral("id"), code},
                                 {QStringLiteral("defaultConfiguration"), level}});
    }
    return rules;
}

} // namespace

QByteArray CheckReport::text() const {
    QByteArray lines;
    for (const SetFinding& finding : findings)
        lines += QStringLiteral("%1:%2:%3: %4 %5 %6\n")
                     .arg(file)
                     .arg(finding.screen)
                     .arg(finding.control)
                     .arg(severityName(finding.severity()), finding.codeName(),
                          finding.message(language))
                     .toUtf8();
    return lines;
}

QByteArray CheckReport::json() const {
    QJsonArray list;
    for (const SetFinding& finding : findings)
        list.append(QJsonObject{
            {QStringLiteral("screen"), finding.screen},
            {QStringLiteral("control"), qint64(finding.control)},
            {QStringLiteral("severity"), severityName(finding.severity())},
            {QStringLiteral("code"), finding.codeName()},
            {QStringLiteral("message"), finding.message(language)},
            {QStringLiteral("messageChinese"), finding.message(FindingLanguage::Chinese)},
            {QStringLiteral("where"), where(finding)}});
    const QJsonObject root{{QStringLiteral("file"), file}, {QStringLiteral("findings"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray CheckReport::sarif() const {
    QJsonArray results;
    for (const SetFinding& finding : findings)
        results.append(sarifResult(file, finding));
    const QJsonObject driver{{QStringLiteral("name"), QStringLiteral("ovra3screen-tool")},
                             {QStringLiteral("version"), QString::fromLatin1(applicationVersion)},
                             {QStringLiteral("rules"), sarifRules(findings)}};
    const QJsonObject run{{QStringLiteral("tool"), QJsonObject{{QStringLiteral("driver"), driver}}},
                          {QStringLiteral("results"), results}};
    const QJsonObject root{{QStringLiteral("version"), QStringLiteral("2.1.0")},
                           {QStringLiteral("$schema"),
                            QStringLiteral("https://json.schemastore.org/sarif-2.1.0.json")},
                           {QStringLiteral("runs"), QJsonArray{run}}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

int CheckReport::exitCode() const {
    bool warnings = false;
    for (const SetFinding& finding : findings) {
        if (finding.severity() == FindingSeverity::Error)
            return 1;
        warnings = warnings || finding.severity() == FindingSeverity::Warning;
    }
    return warnings ? 3 : 0;
}

} // namespace ovra
