/*
 * Checks the BitmapPath functions that turn the bitmap names a set stores into file paths and
 * back. findBitmapsRelativeName and relativeName cut a stored name out of a full path. composed
 * and takesBmpRoute build a path and choose a route from its text. resolve and resolveInside look
 * the name up on disk below the set's Bitmaps folder, matching each level without regard to letter
 * case. resolveInside is run against a temporary tree with links leading in and out and against
 * names longer than any path, and AllocationCount bounds what a lookup costs.
 */
#include "BitmapPath.h"

#include "AllocationCount.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace ovra;

// One full path to search, paired with the stored name expected from it.
struct RelativeCase {
    const char* path;
    const char* stored; // nullptr: not under a Bitmaps folder
};

// Prints only the path, so a failing case shows its input rather than the struct's raw bytes.
void PrintTo(const RelativeCase& c, std::ostream* out) {
    *out << c.path;
}

class BitmapsRelativeName : public testing::TestWithParam<RelativeCase> {};

// The start index is only checked for its value when a name is expected: a -1 ends the case early,
// and any other start must give the stored name through relativeName.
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

// The cases show that the match is a substring of a folder name ("MyBitmaps" counts), the first
// match wins, forward slashes come back as backslashes, and a Bitmaps folder with nothing after it
// gives -1. Cases are named by index because their paths hold characters a test name cannot.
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

// composed appends a backslash, Bitmaps and the name to the folder as it stands, so "C:\Ovra3\"
// gives a doubled backslash. takesBmpRoute looks for lower-case "bmp" anywhere in that whole path:
// "LOGO.BMP" does not match, while a folder named "/bmp/" sends even a .jpg down the route.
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

// The disk has BITMAPS/Buttons/Start.BMP, so both the lower-case and the exact spelling must find
// it level by level. A level that does not exist keeps the name's own spelling, with slashes,
// below the part that was found.
TEST(BitmapPath, ResolvesBackslashNamesAndCaseDifferencesBelowTheSetFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("BITMAPS/Buttons")));
    const QString file = dir.filePath(QStringLiteral("BITMAPS/Buttons/Start.BMP"));
    // An empty file is enough, because only its name is looked up.
    QFile(file).open(QIODevice::WriteOnly);
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_EQ(BitmapPath::resolve(folder, QStringLiteral("buttons\\start.bmp")), file);
    EXPECT_EQ(BitmapPath::resolve(folder, QStringLiteral("Buttons\\Start.BMP")), file);
    EXPECT_EQ(BitmapPath::resolve(folder, QStringLiteral("missing\\x.bmp")),
              dir.filePath(QStringLiteral("BITMAPS/missing/x.bmp")));
}

// A set folder with its Bitmaps tree, a file beside the set that no bitmap name may reach, and
// symbolic links inside Bitmaps: one to that file, one to another image inside.
class BitmapsTree : public testing::Test {
protected:
    QTemporaryDir dir;
    QString folder;
    QString bitmaps;

    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("set/bitmaps/Sub")));
        // The folder is made canonical so expected paths still equal the resolved ones when the
        // temporary folder itself lies behind a link.
        folder = QFileInfo(dir.filePath(QStringLiteral("set"))).canonicalFilePath() + '/';
        bitmaps = folder + QStringLiteral("bitmaps/");
        for (const char* file : {"set/bitmaps/Logo.bmp", "set/bitmaps/Sub/Photo.PNG", "secret.txt"})
            ASSERT_TRUE(QFile(dir.filePath(QString::fromLatin1(file))).open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("secret.txt")),
                                bitmaps + QStringLiteral("out.bmp")));
        // outdir points at the temporary root, which holds secret.txt beside the set.
        ASSERT_TRUE(QFile::link(dir.path(), bitmaps + QStringLiteral("outdir")));
        ASSERT_TRUE(QFile::link(bitmaps + QStringLiteral("Logo.bmp"),
                                bitmaps + QStringLiteral("alias.bmp")));
    }
};

// Each name climbs above Bitmaps, is absolute or a network path, reaches outside through a link,
// or names the Bitmaps folder itself; every one must give nullopt.
TEST_F(BitmapsTree, HostileNamesAreRefused) {
    const char* const names[] = {
        "..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\dev\\bmp\\..\\zero",
        "..\\secret.txt",
        "..\\..\\secret.txt",
        "Sub\\..\\..\\..\\secret.txt",
        "/etc/passwd",
        "\\etc\\passwd",
        "/dev/zero",
        "\\\\server\\share\\x.bmp",
        "out.bmp",            // a link inside Bitmaps to the file beside the set
        "outdir\\secret.txt", // a link inside Bitmaps to a folder outside
        "OUTDIR\\SECRET.TXT",
        "", // the Bitmaps folder itself
        ".",
        "Sub\\..",
    };
    for (const char* name : names)
        EXPECT_EQ(BitmapPath::resolveInside(folder, QString::fromUtf8(name)), std::nullopt) << name;
    EXPECT_EQ(BitmapPath::resolveInside(folder, QStringLiteral("Logo.bmp") + QChar(0)),
              std::nullopt)
        << "a NUL cuts a name short in the file system, not here";
}

// Steps of ".." are applied within the name, so "Sub\..\logo.bmp" and "..\BITMAPS\logo.bmp" both
// end inside Bitmaps and are accepted. A link whose target stays inside resolves to the target's
// path, not the link's.
TEST_F(BitmapsTree, NamesInsideResolveWhateverTheLetterCase) {
    const struct {
        const char* name;
        const char* file; // below the Bitmaps folder; nullptr: missing
    } cases[] = {
        {"Logo.bmp", "Logo.bmp"},
        {"LOGO.BMP", "Logo.bmp"},
        {"sub\\photo.png", "Sub/Photo.PNG"},
        {"Sub/Photo.PNG", "Sub/Photo.PNG"},
        {"Sub\\..\\logo.bmp", "Logo.bmp"},
        {"..\\BITMAPS\\logo.bmp", "Logo.bmp"},
        {"alias.bmp", "Logo.bmp"}, // a link that stays inside
        {"missing.bmp", nullptr},
        {"None", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> resolved =
            BitmapPath::resolveInside(folder, QString::fromUtf8(c.name));
        if (c.file)
            EXPECT_EQ(resolved, bitmaps + QString::fromUtf8(c.file)) << c.name;
        else
            EXPECT_EQ(resolved, std::nullopt) << c.name;
    }
}

// After the rename the root folder is still found by a case-blind match, and a link leading out is
// still refused under the new spelling.
TEST_F(BitmapsTree, BitmapsFolderInAnyLetterCaseIsTheRoot) {
    ASSERT_TRUE(
        QDir().rename(folder + QStringLiteral("bitmaps"), folder + QStringLiteral("BitMaps")));
    EXPECT_EQ(BitmapPath::resolveInside(folder, QStringLiteral("logo.bmp")),
              folder + QStringLiteral("BitMaps/Logo.bmp"));
    EXPECT_EQ(BitmapPath::resolveInside(folder, QStringLiteral("out.bmp")), std::nullopt);
}

TEST_F(BitmapsTree, NameLongerThanAnyPathIsMissingWhereverItLeads) {
    // Each "Sub\..\" is 7 characters, so 584 of them make 4,088. Adding "Logo.bmp" gives 4,096
    // characters, which still resolves, while "\Logo.bmp" gives 4,097 and is refused.
    const QString climbs = QStringLiteral("Sub\\..\\").repeated(584); // 4,088 characters
    EXPECT_EQ(BitmapPath::resolveInside(folder, climbs + QStringLiteral("Logo.bmp")),
              bitmaps + QStringLiteral("Logo.bmp"))
        << "4,096 characters are still a path";
    EXPECT_EQ(BitmapPath::resolveInside(folder, climbs + QStringLiteral("\\Logo.bmp")),
              std::nullopt);
    // U+4E2D takes 3 bytes in UTF-8, so 1,365 of them plus "a" come to 4,095 + 1 = 4,096 bytes.
    // The limit counts UTF-8 bytes: 4,096 is allowed and 4,097 is not.
    const QString wide = QString(1365, QChar(0x4E2D)) + QStringLiteral("a"); // 4,096 UTF-8 bytes
    EXPECT_FALSE(BitmapPath::isLongerThanAnyPath(wide));
    EXPECT_TRUE(BitmapPath::isLongerThanAnyPath(wide + QStringLiteral("a")));
}

// Each level looked up costs a folder object and a listing; below a missing folder there is
// nothing to look up, however deep the name goes.
TEST_F(BitmapsTree, NothingBelowAMissingFolderIsLookedUp) {
    const QString shallow = QStringLiteral("sub\\gone\\x.bmp");
    // deep is 4 + 800 × 5 + 5 = 4,009 characters, under the length limit, so it reaches the lookup
    // instead of being refused for its length.
    const QString deep =
        QStringLiteral("sub\\") + QStringLiteral("gone\\").repeated(800) + QStringLiteral("x.bmp");
    ASSERT_FALSE(BitmapPath::isLongerThanAnyPath(deep));
    BitmapPath::resolve(folder, shallow); // whatever Qt sets up once
    ovra::test::AllocationCount shallowCost;
    EXPECT_EQ(BitmapPath::resolve(folder, shallow), bitmaps + QStringLiteral("Sub/gone/x.bmp"));
    const std::size_t shallowCount = shallowCost.count();
    ovra::test::AllocationCount deepCost;
    QString expected = deep;
    // The missing levels keep their spelling with slashes; only "sub", which exists on disk as
    // Sub, takes the disk's case.
    expected.replace(QLatin1Char('\\'), QLatin1Char('/')).replace(0, 3, QStringLiteral("Sub"));
    EXPECT_EQ(BitmapPath::resolve(folder, deep), bitmaps + expected);
    // The lookup of 801 missing levels may allocate no more often than the lookup of one, so
    // nothing below the first missing folder can be looked up.
    EXPECT_LE(deepCost.count(), shallowCount);
}

namespace {
int warningCount = 0; // a message handler is a plain function: it counts here
// Counts every Qt message that reaches it, whatever its type.
void countWarning(QtMsgType, const QMessageLogContext&, const QString&) {
    ++warningCount;
}
} // namespace

TEST_F(BitmapsTree, NameWithANulIsRefusedWithoutAWarning) {
    warningCount = 0;
    // The previous handler is put back straight after the call, so only messages raised inside
    // resolveInside are counted.
    const QtMessageHandler previous = qInstallMessageHandler(countWarning);
    const std::optional<QString> resolved =
        BitmapPath::resolveInside(folder, QStringLiteral("Logo.bmp") + QChar(0) + QLatin1Char('x'));
    qInstallMessageHandler(previous);
    EXPECT_EQ(resolved, std::nullopt);
    EXPECT_EQ(warningCount, 0);
}
