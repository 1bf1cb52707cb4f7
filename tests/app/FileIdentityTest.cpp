#include "FileIdentity.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

using namespace ovra;
using ovra::test::writeFile;

namespace {

// Gives a file the modification time it had before, as a copy that keeps times would.
void setModified(const QString& path, const timespec& when) {
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

timespec modifiedOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mtim;
}

struct Change {
    const char* what;
    std::function<void(const QString& path)> change;
    bool tellsApart;
};

class FileIdentityChange : public testing::TestWithParam<Change> {};

} // namespace

TEST_P(FileIdentityChange, TellsAnotherVersionApart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set"));
    ASSERT_TRUE(writeFile(path, "version one"));
    const FileIdentity before = FileIdentity::of(path);
    ASSERT_TRUE(before.exists());
    GetParam().change(path);
    EXPECT_EQ(FileIdentity::of(path) != before, GetParam().tellsApart);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileIdentityChange,
    testing::Values(
        Change{"Untouched", [](const QString&) {}, false},
        Change{"ReadAgain", [](const QString& path) { ovra::test::contentsOf(path); }, false},
        Change{"RewrittenLonger",
               [](const QString& path) { writeFile(path, "version one, longer"); }, true},
        // Same size, same time: only the inode shows that the name leads to another file.
        Change{"ReplacedByRenameKeepingSizeAndTime",
               [](const QString& path) {
                   const timespec when = modifiedOf(path);
                   const QString other = path + QStringLiteral(".new");
                   writeFile(other, "version two");
                   setModified(other, when);
                   ASSERT_EQ(::rename(QFile::encodeName(other).constData(),
                                      QFile::encodeName(path).constData()),
                             0);
               },
               true},
        Change{"Removed", [](const QString& path) { QFile::remove(path); }, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FileIdentity, OfNoFileIsNoFile) {
    EXPECT_FALSE(FileIdentity::of(QStringLiteral("/nonexistent/set")).exists());
    EXPECT_FALSE(FileIdentity::of(QString()).exists());
    EXPECT_EQ(FileIdentity::of(QStringLiteral("/nonexistent/set")), FileIdentity());
}
