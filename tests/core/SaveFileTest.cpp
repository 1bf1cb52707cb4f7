/*
 * Tests ScreenSetFile, which saves and loads screen sets and returns a ScreenSetError that
 * converts to false on success and otherwise carries a kind, the system's reason and the file's
 * name. A save must write exactly what ScreenSetWriter produces and leave no other file. Saving
 * must refuse pipes, devices and folders, loading must refuse them without blocking, and a failed
 * write must leave the old file as it was.
 */
#include "CodePage.h"
#include "ScreenSetFile.h"
#include "ScreenSetWriter.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovra;
using ovra::test::contentsOf;
using ovra::test::writeFile;

TEST(SaveFile, SaveReplacesTheFileAndLoadReadsItBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set"));
    writeFile(path, "old contents");
    ASSERT_FALSE(ScreenSetFile::save(path, ControlList{}, ScreenColours()));
    // The file now holds the writer's output for an empty list, and the folder holds nothing but
    // set.
    EXPECT_EQ(contentsOf(path), ScreenSetWriter::write(ControlList{}, ScreenColours()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set")});
}

TEST(SaveFile, FailedSaveSaysWhyAndWhere) {
    QTemporaryDir dir;
    // The folder "gone" does not exist, so the save fails; the detail must be the system's reason
    // rather than Qt's "Unknown error", and the name is given in native separators.
    const QString path = dir.filePath(QStringLiteral("gone/set"));
    const ScreenSetError error = ScreenSetFile::save(path, ControlList{}, ScreenColours());
    EXPECT_EQ(error.kind, ScreenSetError::Kind::SaveFailed);
    EXPECT_FALSE(error.detail.isEmpty());
    EXPECT_NE(error.detail, QStringLiteral("Unknown error"));
    EXPECT_EQ(error.fileName, QDir::toNativeSeparators(path));
}

TEST(SaveFile, SaveOverADeviceOrPipeIsRefusedAndLeavesItAlone) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0600), 0);
    // A pipe, /dev/null and the temporary folder itself, each to be refused as not a regular file.
    for (const QString& path : {fifo, QStringLiteral("/dev/null"), dir.path()}) {
        const ScreenSetError error = ScreenSetFile::save(path, ControlList{}, ScreenColours());
        EXPECT_EQ(error.kind, ScreenSetError::Kind::SaveFailed) << path.toStdString();
        EXPECT_TRUE(error.detail.contains(QStringLiteral("not a regular file")));
    }
    // /dev/null is still there and still not a regular file, so no file was put in its place.
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/null")).exists());
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

// Opening a pipe or a device must neither wait for a writer nor read without end.
TEST(SaveFile, LoadRefusesPipesAndDevices) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0600), 0);
    const CodePage codePage("windows-1252");
    // Load reports these as FileSystem errors, where save reports SaveFailed.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        ScreenSetData data;
        const ScreenSetError error = ScreenSetFile::load(path, codePage, data);
        EXPECT_EQ(error.kind, ScreenSetError::Kind::FileSystem) << path.toStdString();
        EXPECT_TRUE(error.detail.contains(QStringLiteral("not a regular file")))
            << error.detail.toStdString();
    }
}

// A full disk is simulated with a file-size limit in a child process: the write fails part
// way, and the old file must survive byte for byte with no temporary left behind.
TEST(SaveFile, FailedWriteLeavesTheOldFileIntact) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set"));
    const QByteArray old("the previous screen set");
    writeFile(path, old);
    const QByteArray big(64 * 1024, 'x');

    // The limit is set only in the child, whose exit status tells whether the error had the right
    // kind and named the cause; the parent then checks the file and the folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Once ignored, SIGXFSZ no longer kills the child, and the 64 KB write past the 4096-byte
        // limit fails with "File too large" instead.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const ScreenSetError error = ScreenSetFile::saveBytes(path, big);
        const bool saysWhy = error.detail.contains(QStringLiteral("File too large"));
        _exit(error.kind == ScreenSetError::Kind::SaveFailed && saysWhy ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was reported as success or without why";
    EXPECT_EQ(contentsOf(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set")});
}

TEST(SaveFile, UnreadableFileNamesTheFile) {
    QByteArray bytes;
    const ScreenSetError error =
        ScreenSetFile::readBytes(QStringLiteral("/nonexistent/screens.set"), bytes);
    EXPECT_EQ(error.kind, ScreenSetError::Kind::FileSystem);
    // The name is reported just as it was given.
    EXPECT_EQ(error.fileName, QStringLiteral("/nonexistent/screens.set"));
}

TEST(SaveFile, FolderOfAFileEndsWithASeparator) {
    // The folder keeps its trailing separator and loses the file name.
    EXPECT_EQ(ScreenSetFile::folderOf(QStringLiteral("/a/b/set.scr")), QStringLiteral("/a/b/"));
}
