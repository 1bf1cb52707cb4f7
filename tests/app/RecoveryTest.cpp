#include "AutoRecovery.h"
#include "CaseName.h"
#include "ControlKind.h"
#include "ControlPalette.h"
#include "DesignView.h"
#include "DocumentFiles.h"
#include "MainWindow.h"
#include "Ovra3ScreenApp.h"
#include "RecoveryStore.h"
#include "ScreenSetFile.h"
#include "ScreenSetJson.h"
#include "ScriptedDialogs.h"
#include "StartupOptions.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace ovra;
using ovra::test::contentsOf;
using ovra::test::ScriptedDialogs;

namespace {
// Argument-dependent lookup looks only here: this lets gtest print the cases below by name.
using ::PrintTo;

// The child is a whole designer under the sanitizers: on a busy machine it starts slowly.
constexpr int childStartMs = 120000;

const QByteArray oneDro = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "rect": [10, 20, 210, 60]}]})";

// A recovery folder, settings that write a copy every second, and a set to edit.
class RecoveryFixture : public testing::Test {
protected:
    QTemporaryDir dir;
    QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    QString folder = dir.filePath(QStringLiteral("recovery"));
    QSettings settings{settingsPath, QSettings::IniFormat};
    ScriptedDialogs dialogs;

    void SetUp() override {
        settings.setValue(QStringLiteral("Recovery/intervalSeconds"), 7);
        settings.sync();
    }

    QString writeSet(const QString& name) {
        ScreenSetData data;
        const auto result = ScreenSetJson::pack(oneDro, CodePage("windows-1252"), data);
        EXPECT_TRUE(result.ok);
        const QString path = dir.filePath(name);
        EXPECT_FALSE(ScreenSetFile::save(path, data.records, data.colours));
        return path;
    }

    QStringList filesIn(const QString& pattern) const {
        return QDir(folder).entryList({pattern}, QDir::Files);
    }
    QString onlyCopy() const {
        const QStringList copies = filesIn(QStringLiteral("*.set"));
        return copies.size() == 1 ? QDir(folder).filePath(copies[0]) : QString();
    }

    std::unique_ptr<Ovra3ScreenApp> startApp(const QString& fileName = {}) {
        auto app = std::make_unique<Ovra3ScreenApp>(settings, dialogs, folder);
        StartupOptions options;
        options.splash = false;
        options.codePage = "windows-1252";
        options.fileName = fileName;
        EXPECT_TRUE(app->start(options));
        app->mainFrame().resize(1280, 900);
        app->mainFrame().show();
        // Shortcuts reach only the active window.
        app->mainFrame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&app->mainFrame()));
        return app;
    }

    static void placeLabel(MainWindow& frame, const QPoint& at) {
        frame.paletteButtons().button(ControlKind::Label)->click();
        QTest::mouseClick(frame.view().viewport(), Qt::LeftButton, {}, at);
    }
};

// A designer in a child process that edits a set and keeps running until it is killed.
class RecoveryWithChild : public RecoveryFixture {
protected:
    QProcess child;

    void startEditingChild(const QString& setPath) {
        QStringList arguments{settingsPath, folder};
        if (!setPath.isEmpty())
            arguments << setPath;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(RECOVERY_CHILD), arguments);
        EXPECT_TRUE(child.waitForStarted());
        // The child writes its copy before it says so.
        while (!child.canReadLine() && child.waitForReadyRead(childStartMs)) {
        }
        EXPECT_EQ(child.readLine(), QByteArray("edited\n"));
        EXPECT_FALSE(onlyCopy().isEmpty()) << "no copy in " << folder.toStdString();
    }
    void killChild() {
        child.kill(); // SIGKILL: nothing in the child gets to clean up
        EXPECT_TRUE(child.waitForFinished());
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }
    // Lets the child write a copy, then kills it outright; returns the copy.
    QByteArray crashWhileEditing(const QString& setPath) {
        startEditingChild(setPath);
        const QByteArray copy = contentsOf(onlyCopy());
        killChild();
        return copy;
    }
};

TEST_F(RecoveryWithChild, TheCopyOfAnInstanceStillRunningIsNotOffered) {
    startEditingChild(QString());
    {
        const auto app = startApp();
        EXPECT_TRUE(dialogs.messages.empty());
    }
    EXPECT_FALSE(onlyCopy().isEmpty()) << "still the running child's";
    killChild();
}

struct CrashCase {
    const char* what;
    bool titled;
    QMessageBox::StandardButton answer;
};

class RecoveryAfterKill : public RecoveryWithChild,
                          public testing::WithParamInterface<CrashCase> {};

TEST_P(RecoveryAfterKill, OffersTheCopyAndRestoresOrDeletesIt) {
    const CrashCase& c = GetParam();
    const QString setPath = c.titled ? writeSet(QStringLiteral("lathe.set")) : QString();
    const QByteArray copy = crashWhileEditing(setPath);
    ASSERT_FALSE(copy.isEmpty());
    ASSERT_FALSE(onlyCopy().isEmpty()) << "the killed run left its copy";

    dialogs.answers.push_back(c.answer);
    const auto app = startApp();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString name = c.titled ? QStringLiteral("lathe.set") : QStringLiteral("未命名");
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("上次运行没有正常结束。是否恢复“%1”中未保存的更改?").arg(name));
    EXPECT_EQ(dialogs.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);

    DocumentFiles& doc = app->mainFrame().document();
    const ControlView records = app->mainFrame().screenSetDocument().controls();
    if (c.answer == QMessageBox::No) {
        EXPECT_TRUE(records.empty());
        EXPECT_FALSE(doc.isModified());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList()) << "declined: all gone";
        return;
    }
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.pathName(), setPath);
    ASSERT_EQ(records.size(), c.titled ? 2u : 1u);
    EXPECT_EQ(records.back().kind, ControlKind::Label);
    EXPECT_EQ(records.back().rect.left, 30);
    EXPECT_EQ(records.back().rect.top, 40);
    const QString resaved = dir.filePath(QStringLiteral("resaved.set"));
    ASSERT_FALSE(
        ScreenSetFile::save(resaved, records, app->mainFrame().screenSetDocument().colours()));
    EXPECT_EQ(contentsOf(resaved), copy);
    EXPECT_EQ(filesIn(QStringLiteral("*.set")).size(), 1u) << "only this run's own copy";
}

INSTANTIATE_TEST_SUITE_P(Cases, RecoveryAfterKill,
                         testing::Values(CrashCase{"RestoreTitled", true, QMessageBox::Yes},
                                         CrashCase{"RestoreUntitled", false, QMessageBox::Yes},
                                         CrashCase{"Decline", true, QMessageBox::No}),
                         [](const auto& info) { return std::string(info.param.what); });

struct EndCase {
    const char* what;
    std::function<void(std::unique_ptr<Ovra3ScreenApp>&, ScriptedDialogs&)> act;
    bool copyRemains;
};

class RecoveryCopyLifetime : public RecoveryFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(RecoveryCopyLifetime, GoesWithTheUnsavedChanges) {
    const QString setPath = writeSet(QStringLiteral("mill.set"));
    auto app = startApp(setPath);
    EXPECT_TRUE(dialogs.messages.empty()) << "nothing to offer";
    AutoRecovery& recovery = app->recovery();
    EXPECT_FALSE(recovery.keepsCopies()) << "unmodified: no copy";
    EXPECT_EQ(recovery.interval(), std::chrono::seconds(7)) << "from the settings";
    placeLabel(app->mainFrame(), QPoint(50, 60));
    ASSERT_TRUE(recovery.keepsCopies());
    recovery.writeCopy(); // what the next tick does
    ASSERT_FALSE(onlyCopy().isEmpty());
    const QJsonObject note =
        QJsonDocument::fromJson(
            contentsOf(onlyCopy().replace(QStringLiteral(".set"), QStringLiteral(".json"))))
            .object();
    EXPECT_EQ(note.value(QStringLiteral("originalPath")).toString(), setPath);
    EXPECT_EQ(note.value(QStringLiteral("codePage")).toString(), QStringLiteral("windows-1252"));

    GetParam().act(app, dialogs);
    EXPECT_EQ(!onlyCopy().isEmpty(), GetParam().copyRemains);
    if (app) {
        EXPECT_EQ(app->recovery().keepsCopies(), GetParam().copyRemains);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryCopyLifetime,
    testing::Values(EndCase{"Save",
                            [](std::unique_ptr<Ovra3ScreenApp>& app, ScriptedDialogs&) {
                                QTest::keyClick(&app->mainFrame(), Qt::Key_S, Qt::ControlModifier);
                            },
                            false},
                    EndCase{"CloseDiscardingChanges",
                            [](std::unique_ptr<Ovra3ScreenApp>& app, ScriptedDialogs& dialogs) {
                                dialogs.answers.push_back(QMessageBox::No);
                                EXPECT_TRUE(app->mainFrame().close());
                            },
                            false},
                    EndCase{"CloseCancelled",
                            [](std::unique_ptr<Ovra3ScreenApp>& app, ScriptedDialogs& dialogs) {
                                dialogs.answers.push_back(QMessageBox::Cancel);
                                EXPECT_FALSE(app->mainFrame().close());
                            },
                            true},
                    EndCase{"NewSetAfterDiscarding",
                            [](std::unique_ptr<Ovra3ScreenApp>& app, ScriptedDialogs& dialogs) {
                                dialogs.answers.push_back(QMessageBox::No);
                                QTest::keyClick(&app->mainFrame(), Qt::Key_N, Qt::ControlModifier);
                            },
                            false},
                    EndCase{
                        "CleanExit",
                        [](std::unique_ptr<Ovra3ScreenApp>& app, ScriptedDialogs&) { app.reset(); },
                        false}),
    [](const auto& info) { return std::string(info.param.what); });

// The one case that waits for the clock: the timer itself writes the copy. It takes a second
// or more, so it runs only when OVRA_SLOW_TESTS is set.
class RecoveryTimer : public RecoveryFixture {};

TEST_F(RecoveryTimer, SlowlyWritesTheCopyItself) {
    if (!qEnvironmentVariableIsSet("OVRA_SLOW_TESTS"))
        GTEST_SKIP() << "waits on the real timer; set OVRA_SLOW_TESTS=1 to run it";
    settings.setValue(QStringLiteral("Recovery/intervalSeconds"), 1);
    auto app = startApp(writeSet(QStringLiteral("drill.set")));
    placeLabel(app->mainFrame(), QPoint(50, 60));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !onlyCopy().isEmpty(); }, 30000));
}

class RecoveryStores : public RecoveryFixture {};

TEST_F(RecoveryStores, ACopyIsClaimedOnlyOnceItsInstanceHasGone) {
    const QString setPath = writeSet(QStringLiteral("router.set"));
    ControlList records;
    auto running = std::make_unique<RecoveryStore>(folder);
    ASSERT_FALSE(running->write(records, ScreenColours(), setPath, "windows-1250"));

    RecoveryStore second(folder);
    EXPECT_TRUE(second.claimLeftCopies().empty()) << "the first instance still runs";
    const auto app = startApp();
    EXPECT_TRUE(dialogs.messages.empty()) << "a starting instance leaves it alone too";

    running.reset(); // its lock goes as with a process that has ended
    std::vector<RecoveryStore::LeftCopy> left = second.claimLeftCopies();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].originalPath, setPath);
    EXPECT_EQ(left[0].codePage, QByteArray("windows-1250"));
    EXPECT_TRUE(RecoveryStore(folder).claimLeftCopies().empty()) << "claimed by the second";
    RecoveryStore::remove(left[0]);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

} // namespace

namespace {

// Files named as a recovery entry whose copy was never written, as a run killed during its
// first write leaves them.
struct OrphanCase {
    const char* what;
    QStringList files; // besides the lock
    bool lockedByDeadRun;
};

class RecoveryOrphans : public RecoveryFixture, public testing::WithParamInterface<OrphanCase> {
protected:
    const QString entry = QStringLiteral("0b5f0e1c-3d55-4c3c-9a7e-6a4f1f7c2d10");

    // A lock whose owner has ended without unlocking.
    void lockByARunThatEnded() {
        const QString lockPath = QDir(folder).filePath(entry + QStringLiteral(".lock"));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            QLockFile lock(lockPath);
            _exit(lock.tryLock(0) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(QFileInfo::exists(lockPath));
    }

    void makeEntry() {
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& suffix : GetParam().files)
            ASSERT_TRUE(ovra::test::writeFile(QDir(folder).filePath(entry + suffix), "{}"));
        if (GetParam().lockedByDeadRun)
            lockByARunThatEnded();
    }
};

TEST_P(RecoveryOrphans, AreRemovedOnceTheirRunHasEnded) {
    makeEntry();
    const QString unrelated = QDir(folder).filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(ovra::test::writeFile(unrelated, "kept"));
    EXPECT_TRUE(RecoveryStore(folder).claimLeftCopies().empty()) << "nothing to offer";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("notes.txt")});
}

TEST_P(RecoveryOrphans, StayWhileTheirRunIsAlive) {
    makeEntry();
    QLockFile alive(QDir(folder).filePath(entry + QStringLiteral(".lock")));
    alive.setStaleLockTime(0);
    ASSERT_TRUE(alive.tryLock(0)) << "a lock left by a run that ended is taken over";
    EXPECT_TRUE(RecoveryStore(folder).claimLeftCopies().empty());
    for (const QString& suffix : GetParam().files)
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(entry + suffix)))
            << suffix.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryOrphans,
    testing::Values(OrphanCase{"NoteAndDeadLock", {QStringLiteral(".json")}, true},
                    OrphanCase{"NoteWithoutLock", {QStringLiteral(".json")}, false},
                    OrphanCase{"InterruptedFirstSave",
                               {QStringLiteral(".json"), QStringLiteral(".set.Xy12Ab")},
                               true}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
