#include "AutoRecovery.h"

#include "DialogRunner.h"
#include "DocumentFiles.h"
#include "MainWindow.h"

#include <QFileInfo>
#include <QSettings>

namespace ovra {

namespace {
constexpr int defaultIntervalSeconds = 60;
} // namespace

AutoRecovery::AutoRecovery(RecoveryStore& store, MainWindow& frame, int intervalSeconds)
    : store(store), frame(frame) {
    timer.setInterval(intervalSeconds * 1000);
    connect(&timer, &QTimer::timeout, this, &AutoRecovery::writeCopy);
    connect(&frame.document(), &DocumentFiles::modifiedChanged, this,
            &AutoRecovery::followModified);
    connect(&frame, &MainWindow::closeAccepted, this, &AutoRecovery::discardCopy);
    followModified(frame.document().isModified());
}

AutoRecovery::~AutoRecovery() {
    store.discard();
}

int AutoRecovery::intervalFrom(QSettings& settings) {
    const int seconds =
        settings.value(QStringLiteral("Recovery/intervalSeconds"), defaultIntervalSeconds).toInt();
    return seconds > 0 ? seconds : defaultIntervalSeconds;
}

// Saved, opened or new: the file on disk or the empty set is all there is to recover.
void AutoRecovery::followModified(bool modified) {
    if (modified) {
        if (!timer.isActive())
            timer.start();
        return;
    }
    discardCopy();
}

void AutoRecovery::writeCopy() {
    const ScreenSetContext& context = frame.screenSet();
    // A failed copy is retried at the next tick; the user's own save is not disturbed.
    store.write(frame.screenSetDocument().controls(), frame.screenSetDocument().colours(),
                frame.document().pathName(), context.codePage.name());
}

void AutoRecovery::discardCopy() {
    timer.stop();
    store.discard();
}

bool AutoRecovery::offerLeftCopies(DialogRunner& runner) {
    std::vector<RecoveryStore::LeftCopy> left = store.claimLeftCopies();
    for (RecoveryStore::LeftCopy& copy : left) {
        if (offer(runner, copy))
            return true; // the others wait for the next start
    }
    return false;
}

bool AutoRecovery::offer(DialogRunner& runner, RecoveryStore::LeftCopy& left) {
    const QString name = left.originalPath.isEmpty() ? DocumentFiles::untitledName()
                                                     : QFileInfo(left.originalPath).fileName();
    const auto answer = runner.showMessage(
        &frame, tr("上次运行没有正常结束。是否恢复“%1”中未保存的更改?").arg(name),
        DialogRunner::applicationTitle(), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        RecoveryStore::remove(left);
        return false;
    }
    return restore(left);
}

// The left copy goes only once this run holds a copy of its own.
bool AutoRecovery::restore(RecoveryStore::LeftCopy& left) {
    const QByteArray codePage = CodePage(left.codePage).isValid() ? left.codePage : QByteArray();
    if (!frame.document().restoreRecovered(left.copyPath, left.originalPath, codePage))
        return false;
    writeCopy();
    if (store.hasCopy())
        RecoveryStore::remove(left);
    return true;
}

} // namespace ovra
