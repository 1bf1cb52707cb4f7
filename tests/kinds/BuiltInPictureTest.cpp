// The built-in pictures: their sizes as the previews expect them, and tool-bar icons with a
// rendering per pixel ratio, so a 200% screen gets drawn pixels, not the 100% picture stretched.
#include "CaseName.h"
#include "FrameCommands.h"
#include "TriggerAction.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace ovra;

namespace {

// command is the object name of an action made by FrameCommands; picture is the base name of its
// file under :/images/toolbar/.
struct IconCase {
    const char* command;
    const char* picture;
};

// Lets gtest print a case as its command name rather than as raw bytes.
void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.command;
}

// This is the logical size; at pixel ratio 2 the expected pixmap is 42 x 30.
const QSize iconSize(21, 15);

QImage rendering(const char* picture, const char* suffix) {
    return QImage(QStringLiteral(":/images/toolbar/%1%2.png")
                      .arg(QLatin1String(picture), QLatin1String(suffix)))
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class ToolBarIcon : public testing::TestWithParam<IconCase> {
protected:
    // A missing action gives a null icon, so the test fails on its size checks rather than
    // crashing.
    QIcon icon() {
        QAction* action = ovra::test::actionNamed(owner, GetParam().command);
        return action ? action->icon() : QIcon();
    }

    // owner is declared first, so it is built before the commands that put their actions under it
    // and destroyed after them.
    QObject owner;
    FrameCommands commands{&owner};
};

// Pixel equality with the @2x file shows that the icon holds its own double-size rendering, not
// the single one scaled up.
TEST_P(ToolBarIcon, AtPixelRatioTwoIsTheDoubleSizeRendering) {
    const QPixmap sharp = icon().pixmap(iconSize, 2.0);
    EXPECT_EQ(sharp.size(), iconSize * 2);
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    const QImage expected = rendering(GetParam().picture, "@2x");
    // A missing @2x resource gives a null image; the ASSERT stops there before the pixel
    // comparison.
    ASSERT_EQ(expected.size(), iconSize * 2);
    EXPECT_EQ(sharp.toImage().convertToFormat(QImage::Format_ARGB32), expected);
}

TEST_P(ToolBarIcon, AtPixelRatioOneIsTheSingleSizeRendering) {
    const QPixmap plain = icon().pixmap(iconSize, 1.0);
    EXPECT_EQ(plain.size(), iconSize);
    EXPECT_EQ(plain.toImage().convertToFormat(QImage::Format_ARGB32),
              rendering(GetParam().picture, ""));
}

// unusedA and unusedB map to the disabled-1 and disabled-2 pictures.
INSTANTIATE_TEST_SUITE_P(
    Commands, ToolBarIcon,
    testing::Values(IconCase{"fileOpen", "open"}, IconCase{"unusedA", "disabled-1"},
                    IconCase{"unusedB", "disabled-2"}, IconCase{"persistentScreen", "persistent"},
                    IconCase{"screen1", "screen-1"}, IconCase{"screen15", "screen-15"},
                    IconCase{"screen50", "screen-50"}, IconCase{"alignTop", "align-top"},
                    IconCase{"matchWidth", "match-width"},
                    IconCase{"spreadVertically", "spread-vertical"}, IconCase{"setGroup", "group"},
                    IconCase{"screenColours", "colours"}),
    [](const testing::TestParamInfo<IconCase>& info) { return std::string(info.param.command); });

// what is the resource base name. opaque means the picture must have no alpha channel.
struct PictureCase {
    const char* what;
    QSize size;
    bool opaque;
};

class BuiltInPicture : public testing::TestWithParam<PictureCase> {};

// The previews stretch these pictures by their exact sizes, and the screen pictures fill their
// whole rectangle, as the BMPs they replaced did.
TEST_P(BuiltInPicture, KeepsItsSizeAndOpacity) {
    // For example, "splash" gives ":/images/splash.png".
    const QImage picture(QStringLiteral(":/images/%1.png").arg(QLatin1String(GetParam().what)));
    EXPECT_EQ(picture.size(), GetParam().size);
    EXPECT_EQ(picture.hasAlphaChannel(), !GetParam().opaque);
}

// Only the two app-icon sizes keep transparency; every other picture is expected opaque.
INSTANTIATE_TEST_SUITE_P(Pictures, BuiltInPicture,
                         testing::Values(PictureCase{"splash", {500, 306}, true},
                                         PictureCase{"default-image", {64, 28}, true},
                                         PictureCase{"joystick", {100, 99}, true},
                                         PictureCase{"led-green", {32, 16}, true},
                                         PictureCase{"led-red", {32, 16}, true},
                                         PictureCase{"led-yellow", {32, 16}, true},
                                         PictureCase{"toolpath", {486, 483}, true},
                                         PictureCase{"app-icon", {32, 32}, false},
                                         PictureCase{"app-icon@2x", {64, 64}, false}),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             // Names such as app-icon@2x hold characters gtest refuses in a case
                             // name, so they go through caseName rather than being used as they
                             // stand.
                             return ovra::test::caseName(info.param.what);
                         });
