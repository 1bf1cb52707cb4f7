/*
 * Tests the tool's check command. Each test writes a clean set of controls, changes it, saves it
 * and runs the tool. The fixture sets up a temporary folder with the clean bitmaps and one file
 * that looks like a PNG but cannot be decoded. writeSet applies a change to cleanSet and saves the
 * result as panel.set. The checks cover the exit code chosen by the findings, the text lines, and
 * the JSON and SARIF reports.
 */
#include "CaseName.h"
#include "CheckedSet.h"
#include "CommandLineTool.h"
#include "ScreenSetWriter.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

using namespace ovra;
using namespace ovra::test;

namespace {
using ::PrintTo;

using ovra::test::runTool;
using ovra::test::ToolRun;

class ToolCheck : public testing::Test {
protected:
    // Setup failures stop the test before any set is written. photo.png only starts like a PNG,
    // which gives the OVR008 case a picture that cannot be decoded.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeCleanBitmaps(dir.path()));
        ASSERT_TRUE(writeFile(dir.filePath("Bitmaps/pictures/photo.png"), "\x89PNG not really"));
    }

    // Without a change this writes the clean set unchanged. Every call writes the same path, so a
    // test that calls it twice keeps only the last set.
    QString writeSet(const std::function<void(ControlList&)>& change = {}) {
        ControlList set = cleanSet();
        if (change)
            change(set);
        const QString path = dir.filePath(QStringLiteral("panel.set"));
        EXPECT_TRUE(writeFile(path, ScreenSetWriter::write(set, ScreenColours())));
        return path;
    }

    QTemporaryDir dir;
};

// The list holds pointers, so this dereferences the element at the given index after converting it
// to size_t.
ControlRecord& at(ControlList& set, qsizetype index) {
    return *set[std::size_t(index)];
}

struct ExitCase {
    const char* what;
    std::function<void(ControlList&)> change;
    QStringList options;
    int exitCode;
    // Every line starts with the set's path, so lineStart holds what follows the path: two
    // numbers, the severity, the rule code and the start of the message.
    const char* lineStart; // the text line expected first, after the file name; "" for none
};

class ToolCheckExit : public ToolCheck, public testing::WithParamInterface<ExitCase> {};

// Each case sets its own exit code. In these cases a clean set or a lone note gives 0, a lone
// warning gives 3, and an error gives 1.
TEST_P(ToolCheckExit, ExitsByTheWorstFindingAndPrintsCompilerLines) {
    const QString set = writeSet(GetParam().change);
    const ToolRun run = runTool(QStringList{"check", set} + GetParam().options);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.constData();
    // An empty lineStart requires the output to be empty, not merely to start with nothing.
    if (*GetParam().lineStart)
        EXPECT_TRUE(run.out.startsWith((set + GetParam().lineStart).toUtf8()))
            << run.out.constData();
    else
        EXPECT_EQ(run.out, QByteArray());
}

// Each case changes one field of one clean control. The texts for OVR018 and OVR017 stop where the
// measured sizes begin, so font metrics do not affect the test.
const ExitCase exitCases[] = {
    {"clean set", {}, {}, 0, ""},
    {"a note alone",
     [](ControlList& s) { at(s, clean::button).rect.bottom = 30; },
     {},
     0,
     ":1:1: note OVR019 the control is 80x20 pixels (21.2x5.3 mm)"},
    {"a warning alone",
     [](ControlList& s) { at(s, clean::toolpath).rect.right = 1100; },
     {},
     3,
     ":1:8: warning OVR012 the control lies partly outside the 1024x768 screen"},
    {"smaller screen size",
     {},
     {"--size", "800x600"},
     1,
     ":1:8: warning OVR012 the control lies partly outside the 800x600 screen"},
    {"an error",
     [](ControlList& s) { at(s, clean::picture).bitmapName = "gone.bmp"; },
     {},
     1,
     ":1:3: error OVR006 bitmap \"gone.bmp\" is missing"},
    {"a long label in the label's own font",
     [](ControlList& s) { at(s, clean::label).labelText = "Spindle speed override"; },
     {},
     3,
     ":1:4: warning OVR018 the text \"Spindle speed override\" is "},
    {"a g-code list of sixty lines in the list's own font",
     [](ControlList& s) { at(s, clean::gcodeList).oemCode = 60; },
     {},
     3,
     ":1:7: warning OVR017 the G-code list has 60 lines, but only "},
    {"a picture the picture reader refuses",
     [](ControlList& s) { at(s, clean::picture).bitmapName = "pictures\\photo.png"; },
     {},
     1,
     ":1:3: error OVR008 bitmap \"pictures\\photo.png\" cannot be decoded"},
};

INSTANTIATE_TEST_SUITE_P(Findings, ToolCheckExit, testing::ValuesIn(exitCases), NameFromWhat());

// Calls the tool does not accept exit 2: an unknown format, a zero width, an option check does not
// take and a missing file argument. A missing file or an unknown code page exits 1, like other bad
// input.
TEST_F(ToolCheck, WrongCallsAndUnreadableFilesHaveTheirOwnExitCodes) {
    const QString set = writeSet();
    EXPECT_EQ(runTool({"check", set, "--format", "xml"}).exitCode, 2);
    EXPECT_EQ(runTool({"check", set, "--size", "0x600"}).exitCode, 2);
    EXPECT_EQ(runTool({"check", set, "-o", "out"}).exitCode, 2);
    EXPECT_EQ(runTool({"check"}).exitCode, 2);
    EXPECT_EQ(runTool({"check", dir.filePath("absent.set")}).exitCode, 1);
    EXPECT_EQ(runTool({"check", set, "--codepage", "no-such-page"}).exitCode, 1);
    EXPECT_TRUE(runTool({"help", "check"}).out.contains("--format F"));
}

// The two findings come back in control order, OVR001 for control 0 and then OVR003 for control 1.
// Each carries an English message and a Chinese one.
TEST_F(ToolCheck, JsonListsEveryFindingInBothLanguages) {
    const QString set = writeSet([](ControlList& s) {
        at(s, clean::dro).droFormat = "%s";
        at(s, clean::button).functionCode = -1;
    });
    const ToolRun run = runTool({"check", set, "--format", "json"});
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(root["file"].toString(), set);
    const QJsonArray findings = root["findings"].toArray();
    ASSERT_EQ(findings.size(), 2);
    const QJsonObject first = findings[0].toObject();
    EXPECT_EQ(first["code"].toString(), "OVR001");
    EXPECT_EQ(first["severity"].toString(), "error");
    EXPECT_EQ(first["screen"].toInt(), 1);
    EXPECT_EQ(first["control"].toInt(), 0);
    EXPECT_TRUE(first["message"].toString().contains("\"%s\""));
    EXPECT_TRUE(first["messageChinese"].toString().contains(QStringLiteral("格式")));
    EXPECT_EQ(findings[1].toObject()["code"].toString(), "OVR003");
    EXPECT_EQ(findings[1].toObject()["control"].toInt(), 1);
}

// The fields that the SARIF 2.1.0 schema requires, and those code-scanning services read.
TEST_F(ToolCheck, SarifCarriesTheSchemasRequiredFields) {
    const QString set = writeSet([](ControlList& s) {
        at(s, clean::button).rect.bottom = 30;
        at(s, clean::picture).bitmapName = "gone.bmp";
    });
    // The set has one note and one error, and the error makes the exit code 1.
    const ToolRun run = runTool({"check", set, "--format", "sarif"});
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(root["version"].toString(), "2.1.0");
    EXPECT_TRUE(root["$schema"].toString().endsWith("sarif-2.1.0.json"));
    const QJsonArray runs = root["runs"].toArray();
    ASSERT_EQ(runs.size(), 1);
    const QJsonObject driver = runs[0]["tool"]["driver"].toObject();
    EXPECT_EQ(driver["name"].toString(), "ovra3screen-tool");
    const QJsonArray results = runs[0]["results"].toArray();
    ASSERT_EQ(results.size(), 2);
    QStringList levels;
    for (const QJsonValue& value : results) {
        const QJsonObject result = value.toObject();
        EXPECT_FALSE(result["message"]["text"].toString().isEmpty());
        EXPECT_TRUE(result["ruleId"].toString().startsWith("OVR"));
        levels << result["level"].toString();
        const QJsonArray locations = result["locations"].toArray();
        ASSERT_EQ(locations.size(), 1);
        EXPECT_EQ(locations[0]["physicalLocation"]["artifactLocation"]["uri"].toString(), set);
    }
    // Results keep the order note then error, while the rules below are listed by id, OVR006
    // before OVR019, so the two lists follow different orders.
    EXPECT_EQ(levels, (QStringList{"note", "error"}));
    QStringList ruleIds;
    for (const QJsonValue& rule : driver["rules"].toArray())
        ruleIds << rule["id"].toString();
    EXPECT_EQ(ruleIds, (QStringList{"OVR006", "OVR019"}));
}

} // namespace
