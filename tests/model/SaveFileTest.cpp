#include "ScreenSetFile.h"
#include "ScreenSetWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovra;

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(SaveFile, SaveReplacesTheFileAndLoadReadsItBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set"));
    writeFile(path, "old contents");
    ASSERT_FALSE(ScreenSetFile::save(path, {}, ScreenColours()));
    EXPECT_EQ(contentsOf(path), ScreenSetWriter::write({}, ScreenColours()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set")});
}

TEST(SaveFile, MissingFolderFailsWithTheSaveText) {
    QTemporaryDir dir;
    const ScreenSetError error =
        ScreenSetFile::save(dir.filePath(QStringLiteral("gone/set")), {}, ScreenColours());
    EXPECT_EQ(error.kind, ScreenSetError::Kind::SaveFailed);
    EXPECT_EQ(error.message(), QStringLiteral("无法保存文档."));
}

// A full disk is simulated with a file-size limit in a child process: the write fails part
// way, and the old file must survive byte for byte with no temporary left behind.
TEST(SaveFile, FailedWriteLeavesTheOldFileIntact) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set"));
    const QByteArray old("the previous screen set");
    writeFile(path, old);
    const QByteArray big(64 * 1024, 'x');

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const ScreenSetError error = ScreenSetFile::saveBytes(path, big);
        _exit(error.kind == ScreenSetError::Kind::SaveFailed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was reported as success";
    EXPECT_EQ(contentsOf(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set")});
}

TEST(SaveFile, UnreadableFileNamesTheFile) {
    QByteArray bytes;
    const ScreenSetError error =
        ScreenSetFile::readBytes(QStringLiteral("/nonexistent/screens.set"), bytes);
    EXPECT_EQ(error.kind, ScreenSetError::Kind::FileSystem);
    EXPECT_TRUE(error.message().contains(QStringLiteral("/nonexistent/screens.set")));
}

TEST(SaveFile, FolderOfAFileEndsWithASeparator) {
    EXPECT_EQ(ScreenSetFile::folderOf(QStringLiteral("/a/b/set.scr")), QStringLiteral("/a/b/"));
}
