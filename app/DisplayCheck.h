#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace ovra {

// Whether the designer's window can be shown at all. QApplication aborts when its platform
// finds no display; checking first lets the designer say so in one line and exit.
class DisplayCheck {
public:
    // platform and display are Qt's -platform and -display options, empty when not given.
    static bool available(const QProcessEnvironment& environment, const QString& platform,
                          const QString& display);
    static QString missingText();

private:
    static bool platformWorks(const QString& entry, const QProcessEnvironment& environment,
                              const QString& display);
};

} // namespace ovra
