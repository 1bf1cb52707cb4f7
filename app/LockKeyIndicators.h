#pragma once

#include <QObject>

#include <optional>

class QLabel;
class QStatusBar;

namespace ovra {

// The CAP, NUM and SCRL panes of the status bar. They show the lock keys where the platform
// can tell their state, and stay greyed where it cannot.
class LockKeyIndicators : public QObject {
    Q_OBJECT
public:
    LockKeyIndicators(QStatusBar& statusBar, QObject* parent);

    void refresh();

private:
    static std::optional<bool> lockKeyState(int which);

    QLabel* labels[3];
};

} // namespace ovra
