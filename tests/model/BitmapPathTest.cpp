#include "BitmapPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ovra;

struct RelativeCase {
    const char* path;
    const char* stored; // nullptr: not under a Bitmaps folder
};

class BitmapsRelativeName : public testing::TestWithParam<RelativeCase> {};

TEST_P(BitmapsRelativeName, FindsTheFirstBitmapsFolderWithoutRegardToCase) {
    const QString path = QString::fromUtf8(GetParam().path);
    const qsizetype start = BitmapPath::findBitmapsRelativeName(path);
    if (!GetParam().stored) {
        EXPECT_EQ(start, -1);
        return;
    }
    ASSERT_GE(start, 0);
    EXPECT_EQ(BitmapPath::relativeName(path, start), QString::fromUtf8(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapsRelativeName,
    testing::Values(RelativeCase{"C:\\Ovra3\\Bitmaps\\Buttons\\Start.bmp", "Buttons\\Start.bmp"},
                    RelativeCase{"C:\\Ovra3\\BITMAPS\\x.bmp", "x.bmp"},
                    RelativeCase{"D:\\MyBitmaps\\a.bmp", "a.bmp"},
                    RelativeCase{"D:\\Other\\Bitmaps\\x.bmp", "x.bmp"},
                    RelativeCase{"C:\\Bitmaps\\one\\Bitmaps\\two.bmp", "one\\Bitmaps\\two.bmp"},
                    RelativeCase{"C:\\Images\\x.bmp", nullptr},
                    RelativeCase{"C:\\x\\Bitmaps\\", nullptr}, // nothing after the folder
                    RelativeCase{"/home/op/Ovra3/bitmaps/sub/pic.png", "sub\\pic.png"},
                    RelativeCase{"", nullptr}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BitmapPath, RouteFollowsALowerCaseBmpAnywhereInTheComposedPath) {
    EXPECT_EQ(BitmapPath::composed(QStringLiteral("C:\\Ovra3\\"), QStringLiteral("logo.bmp")),
              QStringLiteral("C:\\Ovra3\\\\Bitmaps\\logo.bmp"));
    const QString folder = QStringLiteral("/sets/");
    EXPECT_TRUE(
        BitmapPath::takesBmpRoute(BitmapPath::composed(folder, QStringLiteral("logo.bmp"))));
    EXPECT_FALSE(
        BitmapPath::takesBmpRoute(BitmapPath::composed(folder, QStringLiteral("LOGO.BMP"))));
    EXPECT_FALSE(BitmapPath::takesBmpRoute(BitmapPath::composed(folder, QStringLiteral("None"))));
    EXPECT_TRUE(BitmapPath::takesBmpRoute(
        BitmapPath::composed(QStringLiteral("/bmp/"), QStringLiteral("photo.jpg"))));
}

TEST(BitmapPath, ResolvesBackslashNamesAndCaseDifferencesBelowTheSetFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("BITMAPS/Buttons")));
    const QString file = dir.filePath(QStringLiteral("BITMAPS/Buttons/Start.BMP"));
    QFile(file).open(QIODevice::WriteOnly);
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_EQ(BitmapPath::resolve(folder, QStringLiteral("buttons\\start.bmp")), file);
    EXPECT_EQ(BitmapPath::resolve(folder, QStringLiteral("Buttons\\Start.BMP")), file);
    EXPECT_EQ(BitmapPath::resolve(folder, QStringLiteral("missing\\x.bmp")),
              dir.filePath(QStringLiteral("BITMAPS/missing/x.bmp")));
}
