#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ovra {

// What the designer's command line asks for.
struct StartupOptions {
    QString fileName;
    bool splash = true;
    QByteArray codePage; // empty: the default for the system language
    QString language;    // "zh" or "en"; empty: the remembered choice, else the locale
    QString error;       // set when the command line cannot be understood

    static StartupOptions parse(const QStringList& arguments);
    static QString usage();
};

} // namespace ovra
