#include "CodePage.h"
#include "ScreenSetFile.h"
#include "ScreenSetJson.h"
#include "TestFiles.h"
#include "ToolRun.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace ovra;
using ovra::test::runTool;
using ovra::test::ToolRun;

namespace {

const QByteArray before = R"({"colours": {"screenBackground": "#202020"}, "controls": [
    {"kind": 1, "screenNumber": 2, "functionCode": 5, "rect": [10, 10, 210, 50]},
    {"kind": 10, "screenNumber": 0, "rect": [300, 100, 700, 400]},
    {"kind": 4, "screenNumber": 2, "buttonName": "Start", "rect": [10, 100, 110, 140]},
    {"kind": 7, "screenNumber": 3, "labelText": "Three", "rect": [10, 10, 110, 40]},
    {"kind": 6, "screenNumber": 3, "functionCode": 9, "rect": [200, 10, 220, 30]}]})";

// The DRO moved, the button got a hot key, the label a new text, the LED went, a button came,
// the list grew and the background darkened.
const QByteArray after = R"({"colours": {"screenBackground": "#303030"}, "controls": [
    {"kind": 1, "screenNumber": 2, "functionCode": 5, "rect": [50, 10, 250, 50]},
    {"kind": 10, "screenNumber": 0, "rect": [300, 100, 700, 500]},
    {"kind": 4, "screenNumber": 2, "buttonName": "Start", "hotKeyCode": 112,
     "rect": [10, 100, 110, 140]},
    {"kind": 7, "screenNumber": 3, "labelText": "Drei", "rect": [10, 10, 110, 40]},
    {"kind": 4, "screenNumber": 2, "buttonName": "Stop", "rect": [10, 200, 110, 240]}]})";

const char expectedText[] = R"(--- OLD
+++ NEW
colours
  ~ screenBackground: #202020 -> #303030
screen 0 (persistent controls)
  ~ G-code list #1 -> #1: resized
      rect: [300, 100, 700, 400] -> [300, 100, 700, 500]
screen 2
  ~ DRO #0 -> #0 function 5: moved
      rect: [10, 10, 210, 50] -> [50, 10, 250, 50]
  ~ button #2 -> #2 "Start": changed
      hotKeyCode: 0 -> 112
  + button #4 "Stop" [10, 200, 110, 240]
screen 3
  ~ label #3 -> #3 "Drei": changed
      labelText: "Three" -> "Drei"
  - LED #4 function 9 [200, 10, 220, 30]
summary: 1 added, 1 removed, 1 moved, 1 resized, 2 changed, 0 restacked, 1 colour changed
)";

class ToolDiff : public testing::Test {
protected:
    QString writeSet(const QString& name, const QByteArray& json,
                     const char* page = "windows-1252") {
        const QString path = dir.filePath(name);
        QByteArray bytes;
        EXPECT_TRUE(ScreenSetJson::packSetBytes(json, CodePage(page), bytes).ok);
        EXPECT_TRUE(ovra::test::writeFile(path, bytes));
        return path;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ToolDiff, PrintsEachDifferenceScreenByScreenWithASummary) {
    const QString old = writeSet(QStringLiteral("old"), before);
    const QString now = writeSet(QStringLiteral("new"), after);
    const ToolRun run = runTool({"diff", old, now});
    EXPECT_EQ(run.exitCode, 1);
    QByteArray shown = run.out;
    shown.replace(old.toUtf8(), "OLD").replace(now.toUtf8(), "NEW");
    EXPECT_EQ(shown.toStdString(), expectedText);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST_F(ToolDiff, JsonGivesTheSameDifferencesForPrograms) {
    const ToolRun run = runTool({"diff", writeSet(QStringLiteral("old"), before),
                                 writeSet(QStringLiteral("new"), after), "--format", "json"});
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    EXPECT_FALSE(root[QStringLiteral("same")].toBool());
    const QJsonObject summary = root[QStringLiteral("summary")].toObject();
    EXPECT_EQ(summary[QStringLiteral("added")].toInt(), 1);
    EXPECT_EQ(summary[QStringLiteral("removed")].toInt(), 1);
    EXPECT_EQ(summary[QStringLiteral("changed")].toInt(), 2);
    EXPECT_EQ(summary[QStringLiteral("colours")].toInt(), 1);
    const QJsonArray controls = root[QStringLiteral("controls")].toArray();
    ASSERT_EQ(controls.size(), 6);
    const QJsonObject label = controls[4].toObject();
    EXPECT_EQ(label[QStringLiteral("change")].toString(), QStringLiteral("kept"));
    const QJsonObject field = label[QStringLiteral("fields")].toArray()[0].toObject();
    EXPECT_EQ(field[QStringLiteral("field")].toString(), QStringLiteral("labelText"));
    EXPECT_EQ(field[QStringLiteral("old")].toString(), QStringLiteral("Three"));
    EXPECT_EQ(field[QStringLiteral("new")].toString(), QStringLiteral("Drei"));
    const QJsonObject removed = controls[5].toObject();
    EXPECT_EQ(removed[QStringLiteral("change")].toString(), QStringLiteral("removed"));
    EXPECT_EQ(removed[QStringLiteral("old")].toInt(), 4);
    EXPECT_TRUE(removed[QStringLiteral("new")].isNull());
}

TEST_F(ToolDiff, ReorderingTheFileAddsAndRemovesNothing) {
    const QByteArray reordered = R"({"colours": {"screenBackground": "#202020"}, "controls": [
        {"kind": 6, "screenNumber": 3, "functionCode": 9, "rect": [200, 10, 220, 30]},
        {"kind": 4, "screenNumber": 2, "buttonName": "Start", "rect": [10, 100, 110, 140]},
        {"kind": 7, "screenNumber": 3, "labelText": "Three", "rect": [10, 10, 110, 40]},
        {"kind": 10, "screenNumber": 0, "rect": [300, 100, 700, 400]},
        {"kind": 1, "screenNumber": 2, "functionCode": 5, "rect": [10, 10, 210, 50]}]})";
    const ToolRun run = runTool({"diff", writeSet(QStringLiteral("old"), before),
                                 writeSet(QStringLiteral("new"), reordered)});
    EXPECT_EQ(run.exitCode, 1) << "the drawing order changed on screens 2 and 3";
    EXPECT_TRUE(run.out.contains("summary: 0 added, 0 removed, 0 moved, 0 resized, 0 changed, "
                                 "2 restacked, 0 colours changed\n"))
        << run.out.toStdString();
}

TEST_F(ToolDiff, EqualSetsExitZero) {
    const QString old = writeSet(QStringLiteral("old"), before);
    const QString copy = writeSet(QStringLiteral("copy"), before);
    const ToolRun run = runTool({"diff", old, copy});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.endsWith("summary: no differences\n")) << run.out.toStdString();
}

// 主轴 in GBK: the report shows each set's texts as their page reads them.
TEST_F(ToolDiff, TextsShowInTheirSetsCodePage) {
    const QByteArray json = R"({"controls": [{"kind": 7, "screenNumber": 1,
        "labelText": {"bytes": "d6f7d6e1"}, "rect": [0, 0, 90, 20]}]})";
    const QString old = writeSet(QStringLiteral("old"), json, "GBK");
    const QString now = writeSet(QStringLiteral("new"), after);
    const ToolRun run = runTool({"diff", old, now, "--codepage", "GBK"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("- label #0 \"主轴\"").toUtf8()))
        << run.out.toStdString();
}

// Quotes, backslashes and control characters are escaped as dump escapes them, and bytes the
// page cannot read are shown as bytes.
TEST_F(ToolDiff, TextsAreQuotedAsDumpQuotesThem) {
    const QByteArray json = R"({"controls": [
        {"kind": 7, "labelText": {"bytes": "41225c01"}, "rect": [0, 0, 90, 20]},
        {"kind": 7, "labelText": {"bytes": "d6"}, "rect": [0, 30, 90, 50]},
        {"kind": 7, "labelText": "say \"hi\"", "rect": [0, 60, 90, 80]}]})";
    const QString old = writeSet(QStringLiteral("old"), json, "GBK");
    const QString now = writeSet(QStringLiteral("new"), R"({"controls": []})", "GBK");
    const ToolRun run = runTool({"diff", old, now, "--codepage", "GBK"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(R"(  - label #0 "A\"\\\u0001" [0, 0, 90, 20])"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(R"(  - label #1 {"bytes": "d6"} [0, 30, 90, 50])"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(R"(  - label #2 "say \"hi\"" [0, 60, 90, 80])"))
        << run.out.toStdString();
}

struct TroubleCase {
    const char* what;
    QStringList arguments; // OLD is a readable set
    int exitCode;
    const char* says;
};

void PrintTo(const TroubleCase& c, std::ostream* out) {
    *out << c.what;
}

class ToolDiffTrouble : public ToolDiff, public testing::WithParamInterface<TroubleCase> {};

TEST_P(ToolDiffTrouble, ExitsTwoAndSaysWhy) {
    const QString old = writeSet(QStringLiteral("old"), before);
    const QString locked = writeSet(QStringLiteral("locked"), R"({"controls": [
        {"kind": 4, "buttonName": "eqbn", "scriptText": "secret", "rect": [0, 0, 9, 9]}]})");
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(QStringLiteral("OLD"), old);
    arguments.replaceInStrings(QStringLiteral("LOCKED"), locked);
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const ToolRun run = runTool(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.err.contains(GetParam().says)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolDiffTrouble,
    testing::Values(
        TroubleCase{"one file", {"diff", "OLD"}, 2, "diff takes two files"},
        TroubleCase{"three files", {"diff", "OLD", "OLD", "OLD"}, 2, "diff takes two files"},
        TroubleCase{"an unknown format",
                    {"diff", "OLD", "OLD", "--format", "sarif"},
                    2,
                    "--format takes text or json"},
        TroubleCase{"an option of another command",
                    {"diff", "OLD", "OLD", "-o", "x"},
                    2,
                    "diff does not take -o"},
        TroubleCase{"git's arguments cut short",
                    {"diff", "--git-driver", "p", "OLD", "x", "y"},
                    2,
                    "seven or nine arguments"},
        TroubleCase{"--git-driver on another command",
                    {"dump", "OLD", "--git-driver"},
                    2,
                    "dump does not take --git-driver"},
        TroubleCase{"a missing file", {"diff", "OLD", "DIR/none"}, 2, "none: "},
        TroubleCase{"a folder", {"diff", "DIR", "OLD"}, 2, ": "},
        TroubleCase{"an unknown code page",
                    {"diff", "OLD", "OLD", "--codepage", "klingon"},
                    2,
                    "unknown code page klingon"},
        TroubleCase{"a locked set", {"diff", "OLD", "LOCKED"}, 2, "is locked with a password"},
        TroubleCase{"a locked set through git",
                    {"diff", "--git-driver", "p", "LOCKED", "1", "100644", "OLD", "2", "100644"},
                    2,
                    "is locked with a password"}),
    ovra::test::NameFromWhat());

// As git calls a diff driver: path, then the old file, its hash and mode, then the new one.
TEST_F(ToolDiff, GitDriverNamesThePathAndExitsZeroOnDifferences) {
    const QString old = writeSet(QStringLiteral("tmp-old"), before);
    const QString now = writeSet(QStringLiteral("tmp-new"), after);
    const ToolRun run = runTool(
        {"diff", "--git-driver", "sets/mill", old, "1111", "100644", now, "2222", "100644"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("diff --ovra3screen a/sets/mill b/sets/mill\n"
                                   "--- a/sets/mill\n+++ b/sets/mill\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("  + button #4 \"Stop\""));

    const ToolRun added = runTool(
        {"diff", "--git-driver", "sets/mill", "/dev/null", ".", ".", now, "2222", "100644"});
    EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
    EXPECT_TRUE(added.out.contains("--- /dev/null\n+++ b/sets/mill\n"));
    EXPECT_TRUE(added.out.contains("summary: 5 added, 0 removed")) << added.out.toStdString();

    const ToolRun renamed = runTool({"diff", "--git-driver", "sets/mill", old, "1111", "100644",
                                     now, "2222", "100644", "sets/lathe", "similarity 90%"});
    EXPECT_EQ(renamed.exitCode, 0);
    EXPECT_TRUE(renamed.out.contains("--- a/sets/mill\n+++ b/sets/lathe\n"));
}
