#pragma once

#include "RecoveryStore.h"

#include <QObject>
#include <QTimer>

#include <chrono>

class QSettings;

namespace ovra {

class MainWindow;
class DialogRunner;

// Keeps a recovery copy of the set while it has unsaved changes, so a crash loses at most
// one interval of work, and offers the copies a crashed run left behind.
class AutoRecovery : public QObject {
    Q_OBJECT
public:
    AutoRecovery(RecoveryStore& store, MainWindow& frame, int intervalSeconds);
    // A clean exit leaves nothing to recover.
    ~AutoRecovery() override;

    static int intervalFrom(QSettings& settings);

    // Asks about each copy left by an earlier run until one is restored; declined copies are
    // deleted. True when one was restored.
    bool offerLeftCopies(DialogRunner& runner);
    void writeCopy();
    void discardCopy();
    // True while the set has unsaved changes: a copy is written at every tick.
    bool keepsCopies() const { return timer.isActive(); }
    std::chrono::milliseconds interval() const { return timer.intervalAsDuration(); }

private:
    void followModified(bool modified);
    bool offer(DialogRunner& runner, RecoveryStore::LeftCopy& left);
    bool restore(RecoveryStore::LeftCopy& left);

    RecoveryStore& store;
    MainWindow& frame;
    QTimer timer;
};

} // namespace ovra
