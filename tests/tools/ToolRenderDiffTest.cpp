#include "CommandLineTool.h"
#include "DiffOverlay.h"
#include "FrameFixture.h"
#include "ToolRun.h"

#include <QFile>
#include <QImage>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::runTool;
using ovra::test::ToolRun;

namespace {

const QByteArray older = R"({"colours": {"screenBackground": "#FFFFFF"}, "controls": [
    {"kind": 7, "screenNumber": 1, "labelText": "Gone", "rect": [400, 300, 500, 340]},
    {"kind": 4, "screenNumber": 1, "buttonName": "Move", "rect": [10, 10, 110, 50]},
    {"kind": 7, "screenNumber": 1, "labelText": "Same", "rect": [600, 10, 700, 40]},
    {"kind": 7, "screenNumber": 0, "labelText": "Everywhere", "rect": [600, 700, 700, 730]}]})";

// The button moved down, a DRO came, the label "Gone" went; on another screen a label came,
// and the persistent label got a new text.
const QByteArray newer = R"({"colours": {"screenBackground": "#FFFFFF"}, "controls": [
    {"kind": 4, "screenNumber": 1, "buttonName": "Move", "rect": [10, 200, 110, 240]},
    {"kind": 7, "screenNumber": 1, "labelText": "Same", "rect": [600, 10, 700, 40]},
    {"kind": 1, "screenNumber": 1, "functionCode": 3, "rect": [200, 500, 400, 540]},
    {"kind": 7, "screenNumber": 2, "labelText": "Elsewhere", "rect": [800, 600, 900, 640]},
    {"kind": 7, "screenNumber": 0, "labelText": "Everywhere!", "rect": [600, 700, 700, 730]}]})";

bool reddish(const QColor& colour) {
    return colour.red() > colour.green() + 60 && colour.red() > colour.blue() + 60;
}

bool amberish(const QColor& colour) {
    return colour.red() > 200 && colour.green() > 110 && colour.green() < 210 && colour.blue() < 90;
}

} // namespace

class ToolRenderDiff : public FrameFixture {
protected:
    QImage render(const QStringList& extra) {
        const QString png = dir.filePath(QStringLiteral("out.png"));
        QFile::remove(png);
        const ToolRun run = runTool(QStringList{"render"} + extra + QStringList{"-o", png});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ToolRenderDiff, MarksAddedRemovedAndMovedControlsOfTheScreenDrawn) {
    const QString old = writeSet(QStringLiteral("old.set"), older);
    const QString now = writeSet(QStringLiteral("new.set"), newer);
    const QImage marked = render({old, "--screen", "1", "--diff", now});
    const QImage plain = render({now, "--screen", "1"});
    ASSERT_EQ(marked.size(), QSize(1024, 768));

    EXPECT_EQ(marked.pixelColor(201, 520), DiffOverlay::addedColour()) << "the new DRO's edge";
    EXPECT_EQ(marked.pixelColor(300, 520), plain.pixelColor(300, 520)) << "inside the new DRO";

    EXPECT_EQ(marked.pixelColor(401, 320), DiffOverlay::removedColour()) << "the ghost's edge";
    EXPECT_TRUE(reddish(marked.pixelColor(450, 320))) << "inside the ghost";
    EXPECT_FALSE(reddish(plain.pixelColor(450, 320)));

    EXPECT_EQ(marked.pixelColor(11, 220), DiffOverlay::changedColour()) << "the moved button";
    EXPECT_TRUE(amberish(marked.pixelColor(59, 125))) << "the arrow between its places";
    EXPECT_FALSE(amberish(plain.pixelColor(59, 125)));
    EXPECT_EQ(marked.pixelColor(608, 702), DiffOverlay::changedColour())
        << "the persistent label, changed";

    EXPECT_EQ(marked.pixelColor(601, 20), plain.pixelColor(601, 20)) << "an unchanged label";
    EXPECT_EQ(marked.pixelColor(801, 620), plain.pixelColor(801, 620)) << "screen 2's label";
}

TEST_F(ToolRenderDiff, SameSetsDrawAsWithoutTheDiff) {
    const QString old = writeSet(QStringLiteral("old.set"), older);
    const QString copy = writeSet(QStringLiteral("copy.set"), older);
    EXPECT_EQ(render({old, "--screen", "1", "--diff", copy}), render({copy, "--screen", "1"}));
}

TEST_F(ToolRenderDiff, ALockedOrMissingSetWritesNoPicture) {
    const QString old = writeSet(QStringLiteral("old.set"), older);
    const QString locked = writeSet(QStringLiteral("locked.set"), R"({"controls": [
        {"kind": 4, "buttonName": "eqbn", "scriptText": "secret", "rect": [0, 0, 9, 9]}]})");
    const QString png = dir.filePath(QStringLiteral("out.png"));
    for (const QString& other : {locked, dir.filePath(QStringLiteral("none.set"))}) {
        const ToolRun run = runTool({"render", old, "--screen", "1", "--diff", other, "-o", png});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(other.toUtf8())) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(png));
    }
}
