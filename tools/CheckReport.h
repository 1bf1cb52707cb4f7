#pragma once

#include "SetFinding.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace ovra {

// The findings of ovra3screen-tool check as a compiler-like text, as JSON, or as SARIF 2.1.0
// for code-scanning services. Messages are English, as the tool's other output.
class CheckReport {
public:
    CheckReport(const QString& file, const std::vector<SetFinding>& findings)
        : file(file), findings(findings) {}

    QByteArray text() const;
    QByteArray json() const;
    QByteArray sarif() const;
    // 0 without errors and warnings, 1 with errors, 3 with warnings only.
    int exitCode() const;

private:
    const QString& file;
    const std::vector<SetFinding>& findings;
};

} // namespace ovra
