/*
 * Checks how bitmap and bitmap-button previews find, load and draw image files named relative to
 * the set's bitmaps folder. SetUp writes one 100 x 50 picture, red on the left and blue on the
 * right, as 24-bit BMPs under two case spellings and as a PNG, plus a truncated BMP. Each test
 * opens a set from JSON and reads a preview's state: whether it has an image, whether it takes the
 * picture route, and its original size. It then samples pixels of a 1024 x 768 render of the
 * design scene.
 */
#include "BitmapPreview.h"
#include "BmpWriter.h"
#include "ButtonPreview.h"
#include "DesignScene.h"
#include "FrameFixture.h"

#include <QDir>
#include <QFile>
#include <QPainter>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {

// This is the screen colour where nothing is drawn; missing or refused pictures leave it showing.
const QColor screenGrey(240, 240, 240);

// 100 x 50: red on the left half, blue on the right.
QImage halves() {
    QImage image(100, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 50, 50, Qt::red);
    painter.fillRect(50, 0, 50, 50, Qt::blue);
    return image;
}

} // namespace

class ImageLoading : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The folder is written in lower case while the sets name files in other cases, so
        // matching must ignore case.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bitmaps/Sub")));
        ASSERT_TRUE(test::writeFile(dir.filePath(QStringLiteral("bitmaps/Logo.bmp")),
                                    test::bmp24(halves())));
        ASSERT_TRUE(test::writeFile(dir.filePath(QStringLiteral("bitmaps/Sub/LOGO.BMP")),
                                    test::bmp24(halves())));
        ASSERT_TRUE(halves().save(dir.filePath(QStringLiteral("bitmaps/Sub/photo.png"))));
        // "BMxx" begins like a BMP header but is too short to read, standing for an unreadable
        // BMP.
        ASSERT_TRUE(test::writeFile(dir.filePath(QStringLiteral("bitmaps/broken.bmp")), "BMxx"));
    }
    QImage render() { return view().designScene().renderArea(QSize(1024, 768)); }
    void open(const QByteArray& json) {
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("set"), json)));
    }
    // The index is the control's position in the opened set's list.
    BitmapPreview& picture(int index) {
        return static_cast<BitmapPreview&>(*previewOf(controls().at(std::size_t(index))));
    }
    ButtonPreview& button(int index) {
        return static_cast<ButtonPreview&>(*previewOf(controls().at(std::size_t(index))));
    }
};

// The 200 x 50 rectangle stretches the 100-wide picture twice, so x = 12 falls in the red half and
// x = 208 in the blue half. "logo.bmp" finds Logo.bmp.
TEST_F(ImageLoading, BmpNameIsFoundUnderBitmapsWhateverTheCaseAndStretched) {
    open(
        R"({"controls": [{"kind": 3, "screenNumber": 1, "bitmapName": "logo.bmp", "rect": [10, 10, 210, 60]}]})");
    EXPECT_TRUE(picture(0).hasImage());
    EXPECT_FALSE(picture(0).usesPicture());
    EXPECT_EQ(picture(0).originalSize(), QSize(100, 50));
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(12, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(208, 30), QColor(Qt::blue));
    EXPECT_EQ(controls().at(0).bitmapName, "logo.bmp") << "names are never rewritten";
}

// The second control's rectangle starts at y = 100, so y = 125 lies in its middle row. "sub" finds
// the Sub folder.
TEST_F(ImageLoading, UpperCaseBmpTakesThePictureRoute) {
    open(
        R"({"controls": [{"kind": 3, "screenNumber": 1, "bitmapName": "Sub\\LOGO.BMP", "rect": [0, 0, 100, 50]},
                          {"kind": 3, "screenNumber": 1, "bitmapName": "sub\\photo.png", "rect": [0, 100, 100, 150]}]})");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(picture(i).hasImage());
        EXPECT_TRUE(picture(i).usesPicture());
        EXPECT_EQ(picture(i).originalSize(), QSize()) << "only BMP-route images give a size";
    }
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(5, 25), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(95, 125), QColor(Qt::blue));
}

// The rectangles are 64 x 28, the default image's own size, so its pixel (63, 27) maps one to one.
// A .jpg name that is missing, and the name None, draw only grey.
TEST_F(ImageLoading, UnreadableBmpShowsTheDefaultImageAndMissingPictureShowsNothing) {
    open(
        R"({"controls": [{"kind": 3, "screenNumber": 1, "bitmapName": "gone.bmp", "rect": [0, 0, 64, 28]},
                          {"kind": 3, "screenNumber": 1, "bitmapName": "broken.bmp", "rect": [100, 0, 164, 28]},
                          {"kind": 3, "screenNumber": 1, "bitmapName": "gone.jpg", "rect": [200, 0, 264, 28]},
                          {"kind": 3, "screenNumber": 1, "bitmapName": "None", "rect": [300, 0, 364, 28]}]})");
    const QImage image = render();
    const QImage defaultImage(QStringLiteral(":/images/default-image.png"));
    for (int x : {0, 100}) {
        EXPECT_EQ(image.pixel(x + 10, 10), defaultImage.pixel(10, 10)) << x;
        EXPECT_EQ(image.pixel(x + 63, 27), defaultImage.pixel(63, 27)) << x;
    }
    for (int x : {200, 300}) {
        EXPECT_EQ(image.pixelColor(x + 10, 10), screenGrey) << x;
        EXPECT_EQ(image.pixelColor(x + 40, 20), screenGrey) << x;
    }
}

// A name that leads out of the Bitmaps folder draws exactly what a missing file draws, even
// where a readable image lies at the end of it.
TEST_F(ImageLoading, NamesLeadingOutOfBitmapsDrawAsMissing) {
    // The link lies inside bitmaps but points outside it; the test expects it to be refused like a
    // name with "..".
    ASSERT_TRUE(
        test::writeFile(dir.filePath(QStringLiteral("outside.bmp")), test::bmp24(halves())));
    ASSERT_TRUE(halves().save(dir.filePath(QStringLiteral("outside.png"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside.bmp")),
                            dir.filePath(QStringLiteral("bitmaps/link.bmp"))));
    open(
        R"({"controls": [{"kind": 3, "screenNumber": 1, "bitmapName": "..\\outside.bmp", "rect": [0, 0, 64, 28]},
                          {"kind": 3, "screenNumber": 1, "bitmapName": "link.bmp", "rect": [100, 0, 164, 28]},
                          {"kind": 3, "screenNumber": 1, "bitmapName": "..\\..\\..\\..\\..\\..\\..\\..\\..\\dev\\bmp\\..\\zero", "rect": [200, 0, 264, 28]},
                          {"kind": 3, "screenNumber": 1, "bitmapName": "..\\outside.png", "rect": [300, 0, 364, 28]}]})");
    for (int index : {0, 1, 2})
        EXPECT_FALSE(picture(index).hasImage()) << index;
    // The refused PNG still takes the picture route, yet it draws nothing.
    EXPECT_TRUE(picture(3).usesPicture());
    const QImage image = render();
    const QImage defaultImage(QStringLiteral(":/images/default-image.png"));
    for (int x : {0, 100, 200})
        EXPECT_EQ(image.pixel(x + 10, 10), defaultImage.pixel(10, 10)) << x;
    EXPECT_EQ(image.pixelColor(310, 10), screenGrey) << "a refused picture draws nothing";
}

// The 60 x 20 button keeps a black one-pixel frame at x = 50 and x = 109. The whole picture is
// squeezed inside it, red up to x = 78 and blue from x = 82 to the frame, while its original size
// stays 100 x 50.
TEST_F(ImageLoading, BitmapSqueezedOntoAButtonKeepsAllOfItInsideTheFrame) {
    open(
        R"({"controls": [{"kind": 8, "screenNumber": 1, "bitmapName": "Logo.bmp", "rect": [50, 50, 110, 70]}]})");
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(50, 60), QColor(Qt::black)) << "frame";
    EXPECT_EQ(image.pixelColor(109, 60), QColor(Qt::black)) << "frame";
    EXPECT_EQ(image.pixelColor(55, 60), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(78, 60), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(82, 60), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(105, 60), QColor(Qt::blue)) << "nothing cropped";
    EXPECT_EQ(button(0).originalSize(), QSize(100, 50));
}

// This control has a button name and no bitmap name, yet hasImage is true. Every pixel inside the
// frame, x 51 to 108 and y 51 to 68, must still be grey.
TEST_F(ImageLoading, ReopenedBitmapButtonNamedNoneShowsOnlyItsFrame) {
    open(
        R"({"controls": [{"kind": 8, "screenNumber": 1, "buttonName": "Go", "rect": [50, 50, 110, 70]}]})");
    EXPECT_TRUE(button(0).hasImage());
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::black));
    for (int x = 51; x < 109; ++x)
        for (int y = 51; y < 69; ++y)
            ASSERT_EQ(image.pixelColor(x, y), screenGrey) << x << "," << y;
}

// After copying, switching to screen 2 and pasting, controls().at(1) is the pasted copy. Its
// original size and the red pixel at (35, 40), in the left half of the 10..110 rectangle, show
// that it loaded its file.
TEST_F(ImageLoading, PastedBitmapControlsLoadTheirFiles) {
    open(
        R"({"controls": [{"kind": 3, "screenNumber": 1, "bitmapName": "logo.bmp", "rect": [10, 10, 110, 60]}]})");
    click({50, 30});
    triggerAction(frame, "editCopy");
    triggerAction(frame, "screen2");
    triggerAction(frame, "editPaste");
    EXPECT_EQ(picture(1).originalSize(), QSize(100, 50));
    EXPECT_EQ(render().pixelColor(35, 40), QColor(Qt::red));
}
