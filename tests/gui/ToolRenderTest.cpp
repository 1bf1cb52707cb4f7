/*
 * Runs the command line tool's render command on a three-control set and checks its PNG against
 * the design surface showing the same screen. runTool discards standard output and collects error
 * output for failure messages. The error cases replace SET and PNG in their arguments with real
 * paths, then expect the given exit code and no image file left behind.
 */
#include "CommandLineTool.h"
#include "DesignScene.h"
#include "FrameFixture.h"

#include <QFile>
#include <QImage>

using namespace ovra;
using ovra::test::FrameFixture;

namespace {
// Screen 2 has a DRO, screen 0 a kind 10 control drawn beside it and screen 3 a label, on a
// #202020 background.
const QByteArray screens = R"({"colours": {"screenBackground": "#202020"}, "controls": [
    {"kind": 1, "screenNumber": 2, "rect": [10, 10, 210, 50]},
    {"kind": 10, "screenNumber": 0, "rect": [300, 100, 700, 400]},
    {"kind": 7, "screenNumber": 3, "labelText": "Three", "rect": [10, 10, 110, 40]}]})";

// The first callback drops standard output, the second appends error output, which is handed back
// only when err is given.
int runTool(const QStringList& arguments, QByteArray* err = nullptr) {
    QByteArray errors;
    CommandLineTool tool([](const QByteArray&) {}, [&](const QByteArray& b) { errors += b; });
    const int code = tool.run(arguments);
    if (err)
        *err = errors;
    return code;
}
} // namespace

class ToolRender : public FrameFixture {};

TEST_F(ToolRender, DrawsTheScreenExactlyAsTheDesignSurfaceShowsIt) {
    const QString set = writeSet(QStringLiteral("screens.set"), screens);
    const QString png = dir.filePath(QStringLiteral("two.png"));
    ASSERT_EQ(runTool({"render", set, "--screen", "2", "-o", png}), 0);
    const QImage rendered(png);
    // Without --size the image is 1024 by 768.
    ASSERT_EQ(rendered.size(), QSize(1024, 768));

    ASSERT_TRUE(doc().openDocument(set));
    frame.runCommand(32776);
    const QImage surface = view().designScene().renderArea(QSize(1024, 768));
    EXPECT_EQ(rendered.convertToFormat(QImage::Format_RGB32), surface);
    // 12,12 lies inside the DRO's rect of 10,10 to 210,50, 690,120 inside the screen 0 control's
    // rect of 300,100 to 700,400, and 900,700 outside both.
    EXPECT_EQ(rendered.pixelColor(12, 12), QColor(160, 255, 160)) << "the DRO of screen 2";
    EXPECT_EQ(rendered.pixelColor(690, 120), QColor(255, 255, 128)) << "the persistent list";
    EXPECT_EQ(rendered.pixelColor(900, 700), QColor(0x20, 0x20, 0x20)) << "the set's background";
}

TEST_F(ToolRender, SizeOptionSetsTheImageSize) {
    const QString set = writeSet(QStringLiteral("screens.set"), screens);
    const QString png = dir.filePath(QStringLiteral("three.png"));
    ASSERT_EQ(runTool({"render", set, "--screen", "3", "--size", "320x200", "-o", png}), 0);
    const QImage rendered(png);
    EXPECT_EQ(rendered.size(), QSize(320, 200));
    // Screen 3 shows only the label, so its pixel at 12,12 must not have the DRO's colour.
    EXPECT_NE(rendered.pixelColor(12, 12), QColor(160, 255, 160)) << "no DRO on screen 3";
}

// An error case: its test name, the arguments with SET and PNG still to replace, and the exit code
// expected.
struct RenderError {
    const char* what;
    QStringList arguments;
    int exitCode;
};

class ToolRenderError : public FrameFixture, public testing::WithParamInterface<RenderError> {};

TEST_P(ToolRenderError, FailsCleanlyWithoutAnOutputFile) {
    const QString set = writeSet(QStringLiteral("screens.set"), screens);
    const QString png = dir.filePath(QStringLiteral("out.png"));
    QStringList arguments = GetParam().arguments;
    // The set path replaces SET; the "nowhere" case has no SET, so it names a set that does not
    // exist.
    arguments.replaceInStrings(QStringLiteral("SET"), set);
    arguments.replaceInStrings(QStringLiteral("PNG"), png);
    QByteArray err;
    EXPECT_EQ(runTool(arguments, &err), GetParam().exitCode) << err.toStdString();
    // Every failing run must leave no PNG behind.
    EXPECT_FALSE(QFile::exists(png));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolRenderError,
    testing::Values(
        RenderError{"MissingFile", {"render", "nowhere", "--screen", "1", "-o", "PNG"}, 1},
        RenderError{"NoScreen", {"render", "SET", "-o", "PNG"}, 2},
        RenderError{"BadScreen", {"render", "SET", "--screen", "x", "-o", "PNG"}, 2},
        RenderError{"BadSize", {"render", "SET", "--screen", "1", "--size", "0x5", "-o", "PNG"}, 2},
        RenderError{
            "BadCodePage", {"render", "SET", "--screen", "1", "--codepage", "zz", "-o", "PNG"}, 1}),
    [](const auto& info) { return std::string(info.param.what); });
