#include "DesignScene.h"
#include "DroPreview.h"
#include "FrameFixture.h"

#include <QImage>

using namespace ovra;
using ovra::test::FrameFixture;

namespace {

const QColor screenGrey(240, 240, 240);
const QColor droGreen(160, 255, 160);
const QColor gcodeYellow(255, 255, 128);

bool isDark(QRgb pixel) {
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

int countMatching(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace

class PreviewPixels : public FrameFixture {
protected:
    QImage render() { return view().designScene().renderArea(QSize(1024, 768)); }
    void open(const QByteArray& json) {
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("set"), json)));
    }
};

TEST_F(PreviewPixels, DroDrawsItsSampleRightAlignedOverItsBackgroundWithARightBottomEdge) {
    open(R"({"controls": [{"kind": 1, "screenNumber": 1, "rect": [100, 60, 500, 100]}]})");
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(110, 80), droGreen);
    EXPECT_EQ(image.pixelColor(100, 80), droGreen) << "no edge on the left";
    EXPECT_EQ(image.pixelColor(150, 60), droGreen) << "no edge at the top";
    EXPECT_EQ(image.pixelColor(499, 80), QColor(105, 105, 105));
    EXPECT_EQ(image.pixelColor(498, 80), QColor(227, 227, 227));
    EXPECT_EQ(image.pixelColor(150, 99), QColor(105, 105, 105));
    EXPECT_EQ(image.pixelColor(150, 98), QColor(227, 227, 227));
    EXPECT_EQ(image.pixelColor(99, 80), screenGrey);

    // "+1234.5678" in 37-pixel Arial is about 200 pixels wide and hugs the right edge.
    EXPECT_EQ(countMatching(image, QRect(101, 61, 180, 37), isDark), 0);
    EXPECT_GT(countMatching(image, QRect(300, 61, 197, 37), isDark), 500);
    EXPECT_GT(countMatching(image, QRect(300, 61, 197, 18), isDark), 200) << "text on the top line";
}

TEST_F(PreviewPixels, DroTextTakesTheDigitColourAtTheNextPaint) {
    open(R"({"colours": {"droTextColour": "#FF0000"},
             "controls": [{"kind": 1, "screenNumber": 1, "rect": [0, 0, 200, 40]}]})");
    const QImage image = render();
    EXPECT_EQ(countMatching(image, QRect(0, 0, 198, 38), isDark), 0);
    EXPECT_GT(countMatching(image, QRect(0, 0, 198, 38),
                            [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60; }),
              300);
}

TEST_F(PreviewPixels, DroFormatsThatAreNotOneNumberShowTheirOwnText) {
    open(
        R"({"controls": [{"kind": 1, "screenNumber": 1, "droFormat": "%s%n", "rect": [0, 0, 300, 40]}]})");
    const QImage image = render(); // must not crash or write through the format
    EXPECT_GT(countMatching(image, QRect(0, 0, 298, 38), isDark), 50);
    auto& preview = static_cast<DroPreview&>(*previewOf(controls().at(0)));
    EXPECT_EQ(preview.format(), "%s%n");
}

TEST_F(PreviewPixels, GcodeListMarksItsMiddleLineWithAWhiteBand) {
    open(R"({"controls": [{"kind": 10, "screenNumber": 1, "rect": [0, 0, 400, 300]}]})");
    EXPECT_EQ(controls().at(0).oemCode, 10) << "0 becomes 10";
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(398, 149), gcodeYellow);
    for (int y = 150; y < 180; ++y)
        EXPECT_EQ(image.pixelColor(398, y), QColor(Qt::white)) << "y " << y;
    EXPECT_EQ(image.pixelColor(398, 180), gcodeYellow);
}

TEST_F(PreviewPixels, GcodeListWithElevenLinesCutsTheTwelfth) {
    open(
        R"({"controls": [{"kind": 10, "oemCode": 11, "screenNumber": 1, "rect": [0, 0, 400, 300]}]})");
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(398, 134), gcodeYellow);
    EXPECT_EQ(image.pixelColor(398, 135), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(398, 161), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(398, 162), gcodeYellow);
    EXPECT_GT(countMatching(image, QRect(0, 270, 100, 27), isDark), 0) << "the eleventh line";
}

TEST_F(PreviewPixels, LedShowsItsLitLampStretchedOverTheControl) {
    open(R"({"controls": [{"kind": 6, "ledColour": 2, "screenNumber": 1, "rect": [600, 0, 632, 24]},
                          {"kind": 6, "ledColour": 7, "screenNumber": 1, "rect": [700, 0, 716, 16]}]})");
    const QImage image = render();
    const QImage yellow(QStringLiteral(":/images/led-yellow.png"));
    const QImage green(QStringLiteral(":/images/led-green.png"));
    ASSERT_EQ(yellow.size(), QSize(32, 16));
    // Corners and centre of the control come from the corners and centre of frame 0.
    EXPECT_EQ(image.pixel(600, 0), yellow.pixel(0, 0));
    EXPECT_EQ(image.pixel(631, 23), yellow.pixel(15, 15));
    EXPECT_EQ(image.pixel(616, 12), yellow.pixel(8, 8));
    EXPECT_EQ(image.pixelColor(632, 12), screenGrey);
    EXPECT_EQ(image.pixelColor(600, 24), screenGrey);
    EXPECT_EQ(image.pixel(708, 8), green.pixel(8, 8)) << "colour 7 keeps the green lamp";
}

TEST_F(PreviewPixels, JoystickLeavesAThreePixelStripAtTheLeftAndTop) {
    open(R"({"controls": [{"kind": 5, "screenNumber": 1, "rect": [700, 100, 780, 180]}]})");
    const QImage image = render();
    const QImage picture(QStringLiteral(":/images/joystick.png"));
    ASSERT_EQ(picture.size(), QSize(100, 99));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(image.pixelColor(700 + i, 140), screenGrey);
        EXPECT_EQ(image.pixelColor(740, 100 + i), screenGrey);
    }
    EXPECT_EQ(image.pixel(703, 103), picture.pixel(0, 0));
    EXPECT_EQ(image.pixel(779, 179), picture.pixel(99, 98));
}

TEST_F(PreviewPixels, ToolpathAndBitmapStretchTheirBuiltInPictures) {
    open(R"({"controls": [{"kind": 11, "screenNumber": 1, "rect": [0, 0, 243, 161]}]})");
    arm(ControlKind::BitmapPicture);
    click(QPoint(300, 300));
    const QImage image = render();
    const QImage toolpath(QStringLiteral(":/images/toolpath.png"));
    const QImage defaultImage(QStringLiteral(":/images/default-image.png"));
    EXPECT_EQ(image.pixel(0, 0), toolpath.pixel(0, 0));
    EXPECT_EQ(image.pixel(242, 160), toolpath.pixel(485, 482));
    EXPECT_EQ(image.pixel(300, 300), defaultImage.pixel(0, 0));
    EXPECT_EQ(image.pixel(349, 349), defaultImage.pixel(63, 27));
}

TEST_F(PreviewPixels, PalettePlacedToolpathHasABorderAndReloadedOneHasNone) {
    arm(ControlKind::Toolpath);
    click(QPoint(10, 10));
    const QImage placed = render();
    EXPECT_EQ(placed.pixelColor(10, 100), QColor(Qt::black));
    EXPECT_EQ(placed.pixelColor(409, 100), QColor(Qt::black));
    open(R"({"controls": [{"kind": 11, "screenNumber": 1, "rect": [10, 10, 410, 310]}]})");
    const QImage reloaded = render();
    const QImage toolpath(QStringLiteral(":/images/toolpath.png"));
    EXPECT_EQ(reloaded.pixel(10, 10), toolpath.pixel(0, 0));
}

TEST_F(PreviewPixels, BitmapButtonWithoutImageShowsItsCaptionInGreyInsideABlackFrame) {
    arm(ControlKind::BitmapButton);
    click(QPoint(50, 50));
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(109, 69), QColor(Qt::black));
    EXPECT_GT(countMatching(image, QRect(51, 51, 30, 12),
                            [](QRgb p) { return qRed(p) < 200 && qRed(p) == qGreen(p); }),
              5)
        << "grey caption at the top left";
}

TEST_F(PreviewPixels, ReopenedDroShowsItsStoredFormat) {
    open(
        R"({"controls": [{"kind": 1, "screenNumber": 1, "droFormat": "%.1f", "rect": [0, 0, 200, 40]}]})");
    auto& preview = static_cast<DroPreview&>(*previewOf(controls().at(0)));
    EXPECT_EQ(preview.format(), "%.1f");
}

TEST_F(PreviewPixels, SelectedControlsShowAFrameAndEightHandlesUnlessThePasswordIsAsked) {
    open(
        R"({"controls": [{"kind": 7, "screenNumber": 1, "labelText": "", "rect": [100, 100, 101, 140]}]})");
    editor().selectControl(idOf(control(0)));
    const QImage framed = render();
    const QColor black(Qt::black);
    EXPECT_EQ(framed.pixelColor(99, 120), black) << "frame one pixel outside, left";
    EXPECT_EQ(framed.pixelColor(101, 120), black) << "frame one pixel outside, right";
    EXPECT_EQ(framed.pixelColor(100, 99), black);
    EXPECT_EQ(framed.pixelColor(100, 140), black);
    // Handles of a one-pixel-wide control: corners, side midpoints, all eight.
    for (const QPoint& handle :
         {QPoint(96, 96), QPoint(103, 96), QPoint(103, 143), QPoint(96, 143), QPoint(100, 96),
          QPoint(103, 120), QPoint(100, 143), QPoint(96, 120)})
        EXPECT_EQ(framed.pixelColor(handle), black) << handle.x() << "," << handle.y();
    EXPECT_EQ(framed.pixelColor(110, 120), screenGrey);

    frame.screenSet().passwordPromptActive = true;
    const QImage plain = render();
    EXPECT_EQ(plain.pixelColor(99, 120), screenGrey);
    EXPECT_EQ(plain.pixelColor(96, 96), screenGrey);
}
