/*
 * Checks BitmapTransfer, which carries the bitmaps one set names into another set. plan takes the
 * stored names, the source and target set folders and a list to fill with names that cannot come.
 * It returns one File per usable name, holding its target path and whether that target is new, the
 * same or different. copy then performs one File and returns an empty string when it succeeds. In
 * the fixture the two sets spell their Bitmaps folders in different letter case, and the target
 * holds a link leading outside.
 */
#include "BitmapTransfer.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ovra;
using namespace ovra::test;
using State = BitmapTransfer::File::State;

namespace {

// The other set keeps its images in "Bitmaps", this one in "bitmaps", as sets copied from
// Windows do; "out" here is a link to a folder outside.
class TransferringBitmaps : public testing::Test {
protected:
    void SetUp() override {
        // from/Bitmaps/out is a real folder, so out\x.bmp exists in the source; only the target's
        // out is a link, made below.
        for (const char* folder : {"from/Bitmaps/Sub", "from/Bitmaps/out", "to/bitmaps", "away"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QLatin1String(folder)));
        // SAME.BMP matches same.bmp only without regard to case and holds equal bytes; diff.bmp
        // exists on both sides with different bytes.
        const std::pair<const char*, QByteArray> files[] = {
            {"from/Bitmaps/a.bmp", "A"},       {"from/Bitmaps/Sub/b.bmp", "B"},
            {"from/Bitmaps/same.bmp", "same"}, {"from/Bitmaps/diff.bmp", "theirs"},
            {"from/Bitmaps/out/x.bmp", "X"},   {"to/bitmaps/SAME.BMP", "same"},
            {"to/bitmaps/diff.bmp", "ours"},
        };
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(writeFile(path(name), bytes));
        ASSERT_TRUE(QFile::link(path("away"), path("to/bitmaps/out")));
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QString setFolder(const char* name) const { return path(name) + QLatin1Char('/'); }

    QTemporaryDir dir;
};

} // namespace

// The repeated a.bmp yields a single File, and Files keep the order in which their names first
// appear. same.bmp targets the existing SAME.BMP rather than a new lower-case file, and new files
// go into the target's existing lower-case bitmaps folder.
TEST_F(TransferringBitmaps, FindsWhatIsNewSameOrDifferentAndWhatCannotCome) {
    QStringList missing;
    const auto files = BitmapTransfer::plan({"a.bmp", "Sub\\b.bmp", "same.bmp", "diff.bmp",
                                             "gone.bmp", "out\\x.bmp", "a.bmp", "..\\from.bmp"},
                                            setFolder("from"), setFolder("to"), missing);

    const std::vector<std::tuple<QString, QString, State>> expected{
        {"a.bmp", path("to/bitmaps/a.bmp"), State::New},
        {"Sub\\b.bmp", path("to/bitmaps/Sub/b.bmp"), State::New},
        {"same.bmp", path("to/bitmaps/SAME.BMP"), State::Same},
        {"diff.bmp", path("to/bitmaps/diff.bmp"), State::Different},
    };
    ASSERT_EQ(files.size(), expected.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].name, std::get<0>(expected[i]));
        // Targets are compared after cleanPath, so redundant separators in the path plan builds do
        // not count.
        EXPECT_EQ(QDir::cleanPath(files[i].target), std::get<1>(expected[i]));
        EXPECT_EQ(files[i].state, std::get<2>(expected[i])) << files[i].name.toStdString();
    }
    // Refused names keep their input order.
    EXPECT_EQ(missing, (QStringList{"gone.bmp", "out\\x.bmp", "..\\from.bmp"}))
        << "absent, only writable through a link leading out, and climbing out";
}

// The target has no Sub folder, so copy must create it. diff.bmp must then hold exactly the
// source's "theirs", which is longer than the "ours" it replaces.
TEST_F(TransferringBitmaps, CopiesIntoFoldersItMakesAndReplacesWholeFiles) {
    QStringList missing;
    const auto files = BitmapTransfer::plan({"Sub\\b.bmp", "diff.bmp"}, setFolder("from"),
                                            setFolder("to"), missing);
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files)
        EXPECT_EQ(BitmapTransfer::copy(file), QString());
    EXPECT_EQ(contentsOf(path("to/bitmaps/Sub/b.bmp")), "B");
    EXPECT_EQ(contentsOf(path("to/bitmaps/diff.bmp")), "theirs");
}

// A target set with no bitmaps folder of any spelling gets one named Bitmaps.
TEST_F(TransferringBitmaps, ASetWithoutBitmapsGetsTheFolderMade) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("fresh")));
    QStringList missing;
    const auto files =
        BitmapTransfer::plan({"a.bmp"}, setFolder("from"), setFolder("fresh"), missing);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(BitmapTransfer::copy(files[0]), QString());
    EXPECT_EQ(contentsOf(path("fresh/Bitmaps/a.bmp")), "A");
}
