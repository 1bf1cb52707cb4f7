#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

class QSettings;

namespace ovra {

// Which code page a screen set's texts are read in: the command line's page overrides
// everything, then the user's choice remembered for the file, then a guess from the set's own
// bytes, then the default for the interface language.
class CodePageChoice {
public:
    CodePageChoice(QSettings& settings, QByteArray fallback, QByteArray override);

    const QByteArray& fallback() const { return fallbackName; }
    // The page the user or the command line fixed for this file, if any.
    QByteArray fixedFor(const QString& path) const;
    void remember(const QString& path, const QByteArray& name);

private:
    static QString keyFor(const QString& path);

    QSettings& settings;
    QByteArray fallbackName;
    QByteArray overrideName;
};

} // namespace ovra
