#include "CodePage.h"
#include "ScreenSetJson.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

using namespace ovra;

namespace {

const QByteArray first = R"({"controls": [
    {"kind": 7, "screenNumber": 3, "labelText": "Three", "rect": [10, 10, 110, 40]},
    {"kind": 4, "screenNumber": 1, "buttonName": "Start", "rect": [10, 100, 110, 140]}]})";
const QByteArray second = R"({"controls": [
    {"kind": 4, "screenNumber": 1, "buttonName": "Start", "rect": [40, 100, 140, 140]},
    {"kind": 7, "screenNumber": 3, "labelText": "Drei", "rect": [10, 10, 110, 40]}]})";

struct GitRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A repository of its own with two commits of one screen set, and git run in it without the
// user's or the system's configuration.
class ToolGit : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(git({"init", "-q"}).exitCode, 0) << "git must be installed";
        ASSERT_TRUE(ovra::test::writeFile(dir.filePath(QStringLiteral(".gitattributes")),
                                          "*.set diff=ovra3screen\n"));
        commitSet(first, "first");
        commitSet(second, "second");
    }

    GitRun git(const QStringList& arguments, const QProcessEnvironment& extra = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), dir.path());
        environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        environment.insert(QStringLiteral("GIT_PAGER"), QStringLiteral("cat"));
        for (const char* who : {"GIT_AUTHOR", "GIT_COMMITTER"}) {
            environment.insert(QLatin1String(who) + QStringLiteral("_NAME"), QStringLiteral("T"));
            environment.insert(QLatin1String(who) + QStringLiteral("_EMAIL"),
                               QStringLiteral("t@example.invalid"));
        }
        environment.insert(extra);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral("git"), arguments);
        GitRun run;
        if (!process.waitForFinished(60000))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        return run;
    }

    void commitSet(const QByteArray& json, const char* message) {
        QByteArray bytes;
        ASSERT_TRUE(ScreenSetJson::packSetBytes(json, CodePage("windows-1252"), bytes).ok);
        ASSERT_TRUE(ovra::test::writeFile(dir.filePath(QStringLiteral("mill.set")), bytes));
        ASSERT_EQ(git({"add", "mill.set", ".gitattributes"}).exitCode, 0);
        ASSERT_EQ(git({"commit", "-q", "-m", message}).exitCode, 0);
    }

    static QString tool(const char* command) {
        return QStringLiteral("'%1' %2").arg(QStringLiteral(OVRA_TOOL_BINARY),
                                             QLatin1String(command));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ToolGit, TextconvShowsTheChangedLinesOfTheDump) {
    const QString textconv = QStringLiteral("diff.ovra3screen.textconv=") + tool("dump");
    const GitRun run = git({"-c", textconv, "diff", "HEAD~1", "HEAD"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("Binary files")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\n-    {\"functionCode\": -1, \"kind\": 7,"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\"labelText\": \"Drei\"")) << run.out.toStdString();
}

TEST_F(ToolGit, DriverCommandPrintsTheControlByControlReport) {
    const QString command = QStringLiteral("diff.ovra3screen.command=") + tool("diff --git-driver");
    const GitRun run = git({"-c", command, "diff", "HEAD~1", "HEAD"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("diff --ovra3screen a/mill.set b/mill.set\n"
                                 "--- a/mill.set\n+++ b/mill.set\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("  ~ button #1 -> #0 \"Start\": moved\n"
                                 "      rect: [10, 100, 110, 140] -> [40, 100, 140, 140]\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("      labelText: \"Three\" -> \"Drei\"\n"));

    const GitRun created = git({"-c", command, "show", "--ext-diff", "--format=", "HEAD~1"});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_TRUE(created.out.contains("--- /dev/null\n+++ b/mill.set\n"))
        << created.out.toStdString();
    EXPECT_TRUE(created.out.contains("summary: 2 added, 0 removed"));
}

TEST_F(ToolGit, ExternalDiffVariableWorksWithoutTheAttribute) {
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("GIT_EXTERNAL_DIFF"), tool("diff --git-driver"));
    const GitRun run = git({"diff", "--ext-diff", "HEAD~1", "HEAD", "--", "mill.set"}, extra);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("summary: 0 added, 0 removed, 1 moved, 0 resized, 1 changed"))
        << run.out.toStdString();
}
