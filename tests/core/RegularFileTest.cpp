/*
 * Tests RegularFile::read, which loads a whole file under a byte limit, and RegularFile::replace,
 * which writes new contents over a file; both return an empty string on success and a reason
 * otherwise. read must refuse pipes, devices, folders and files over the limit without touching
 * its output. replace must refuse the same things, follow symbolic links to their target, keep the
 * target's mode and keep the old contents when the write fails. Failures that need a file-size
 * limit or a mount run through reasonFromChild, so the changed limits and mounts stay in a forked
 * child and only the reason comes back.
 */
#include "RegularFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovra;
using ovra::test::contentsOf;
using ovra::test::writeFile;

namespace {

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path), 0600) == 0;
}

// A character device like /dev/null, made where the test may replace it.
bool makeDevice(const QString& path) {
    return ::mknod(QFile::encodeName(path), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

// lstat does not follow links, so a link reports S_IFLNK rather than its target's type; a missing
// path gives 0.
mode_t typeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Runs `body` in a child process that reports the reason it got back through a pipe.
template <typename Body> QByteArray reasonFromChild(Body body) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "<no pipe>";
    const pid_t child = fork();
    // The child runs body, sends the reason in a single write and leaves through _exit, so the
    // parent's exit handlers and gtest's teardown do not run a second time; status 0 means every
    // byte of the reason went through.
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray reason = body().toUtf8();
        const ssize_t written = ::write(channel[1], reason.constData(), std::size_t(reason.size()));
        _exit(written == reason.size() ? 0 : 1);
    }
    ::close(channel[1]);
    // The write end was closed just above, so read returns 0 once the child exits and the loop
    // ends instead of waiting on a writer that is still open.
    QByteArray reason;
    char chunk[256];
    for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) > 0;)
        reason.append(chunk, qsizetype(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An empty reason means success, so a crash or a short write is told apart by the exit status,
    // not by the text.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? reason : "<child failed>";
}

} // namespace

// Each test gets a fresh temporary folder, removed with the fixture; path names an entry in it.
class RegularFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(RegularFileTest, ReadsARegularFileWholeUpToTheLimit) {
    writeFile(path("set"), "twelve bytes");
    QByteArray bytes;
    // The file holds exactly 12 bytes, so a file at the limit is accepted.
    EXPECT_EQ(RegularFile::read(path("set"), 12, bytes), QString());
    EXPECT_EQ(bytes, "twelve bytes");
}

// A file that says it is empty yet has bytes, as the kernel's own files do, is read to its
// end all the same, and the limit still holds for what it turns out to hold.
TEST_F(RegularFileTest, FileLargerThanItsStatedSizeIsReadWholeWithinTheLimit) {
    // Files under /proc state a size of 0 to stat while holding text.
    const QString status = QStringLiteral("/proc/self/status");
    if (QFileInfo(status).size() != 0)
        GTEST_SKIP() << "no file here states a size smaller than its contents";
    QByteArray bytes;
    EXPECT_EQ(RegularFile::read(status, 1 << 20, bytes), QString());
    EXPECT_TRUE(bytes.startsWith("Name:")) << bytes.left(40).toStdString();
    EXPECT_TRUE(bytes.contains("\nVmRSS:"));
    EXPECT_TRUE(bytes.endsWith('\n'));
    QByteArray refused;
    // With a limit of 12 the same file is refused once the bytes read pass the limit, and the
    // output stays empty.
    EXPECT_EQ(RegularFile::read(status, 12, refused),
              QStringLiteral("larger than the limit of 12 bytes"));
    EXPECT_TRUE(refused.isEmpty());
}

TEST_F(RegularFileTest, RefusesWhatIsNotARegularFileOrIsTooLarge) {
    ASSERT_TRUE(makeFifo(path("fifo")));
    writeFile(path("big"), QByteArray(13, 'x'));
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {path("fifo"), "not a regular file (a named pipe)"},
        {QStringLiteral("/dev/zero"), "not a regular file (a device)"},
        {dir.path(), "not a regular file (a folder)"},
        {path("big"), "larger than the limit of 12 bytes"},
        {path("missing"), "No such file or directory"},
    };
    // "big" holds 13 bytes, one over the limit of 12, and a missing file gives the system's own
    // text. Each call starts from "untouched", so a refusal must leave the output as it was;
    // /dev/zero would never reach an end if it were read.
    for (const auto& c : cases) {
        QByteArray bytes("untouched");
        EXPECT_EQ(RegularFile::read(c.file, 12, bytes), QString::fromLatin1(c.reason))
            << c.file.toStdString();
        EXPECT_EQ(bytes, "untouched");
    }
}

// Sparse files one byte over each limit: refused by their size before anything is read.
TEST_F(RegularFileTest, FilesOverTheImageAndScreenSetLimitsAreRefused) {
    const struct {
        qint64 limit;
        const char* reason;
    } cases[] = {
        {RegularFile::bitmapLimit, "larger than the limit of 256 MB"},
        {RegularFile::screenSetLimit, "larger than the limit of 1 GB"},
    };
    for (const auto& c : cases) {
        QFile file(path("sparse"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(c.limit + 1));
        file.close();
        QByteArray bytes;
        // Each limit is also the read limit, so the file is exactly one byte over it; the message
        // gives the limit in MB or GB.
        EXPECT_EQ(RegularFile::read(path("sparse"), c.limit, bytes), QString::fromLatin1(c.reason));
        EXPECT_TRUE(bytes.isEmpty());
    }
}

// Making a device needs privilege; without it the device case is passed over, and the test is
// marked skipped only after the other cases have run.
TEST_F(RegularFileTest, NeverReplacesADevicePipeOrFolder) {
    ASSERT_TRUE(makeFifo(path("fifo")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const bool device = makeDevice(path("device"));
    ASSERT_TRUE(QFile::link(path("fifo"), path("link-to-fifo")));
    const struct {
        const char* name;
        mode_t type;
        const char* reason;
    } cases[] = {
        {"fifo", S_IFIFO, "not a regular file (a named pipe)"},
        {"folder", S_IFDIR, "not a regular file (a folder)"},
        {"link-to-fifo", S_IFLNK, "not a regular file (a named pipe)"},
        {"device", S_IFCHR, "not a regular file (a device)"},
    };
    for (const auto& c : cases) {
        if (!device && c.type == S_IFCHR)
            continue;
        // After each refusal lstat must still see the entry's old type, so the link stays a link
        // and the pipe is left untouched.
        EXPECT_EQ(RegularFile::replace(path(c.name), "bytes"), QString::fromLatin1(c.reason))
            << c.name;
        EXPECT_EQ(typeOf(path(c.name)), c.type) << c.name << " was replaced";
    }
    // Checked again after the link case, which points at the same pipe.
    EXPECT_EQ(typeOf(path("fifo")), mode_t(S_IFIFO));
    if (!device)
        GTEST_SKIP() << "mknod is not permitted here; the device case was left out";
}

// link2 points to link, which points to real/set, so the write has to go through two links; the
// listing afterwards shows no extra file beside set.
TEST_F(RegularFileTest, SymbolicLinkKeepsBeingALinkAndItsTargetIsReplaced) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    writeFile(path("real/set"), "old");
    ASSERT_TRUE(QFile::link(path("real/set"), path("link")));
    ASSERT_TRUE(QFile::link(path("link"), path("link2")));
    EXPECT_EQ(RegularFile::replace(path("link2"), "new"), QString());
    EXPECT_EQ(typeOf(path("link")), mode_t(S_IFLNK));
    EXPECT_EQ(typeOf(path("link2")), mode_t(S_IFLNK));
    EXPECT_EQ(contentsOf(path("real/set")), "new");
    EXPECT_EQ(QDir(path("real")).entryList(QDir::Files), QStringList{QStringLiteral("set")});
}

// The link points at "made", which does not exist yet; replace creates it and leaves the link as
// it was.
TEST_F(RegularFileTest, DanglingLinkGetsItsTargetMade) {
    ASSERT_TRUE(QFile::link(path("made"), path("link")));
    EXPECT_EQ(RegularFile::replace(path("link"), "new"), QString());
    EXPECT_EQ(typeOf(path("link")), mode_t(S_IFLNK));
    EXPECT_EQ(contentsOf(path("made")), "new");
}

TEST_F(RegularFileTest, PermissionsSurviveAReplace) {
    // The modes differ in their group, other and execute bits, so each must come through from the
    // old file; masking with 07777 drops the type bits from st_mode.
    for (const mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0755)}) {
        writeFile(path("set"), "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path("set")), mode), 0);
        EXPECT_EQ(RegularFile::replace(path("set"), "new"), QString());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path("set")), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(contentsOf(path("set")), "new");
    }
}

// The file-size limit makes the write fail part way, as a full disk would: once for a file
// smaller than the save file's buffer and once for a larger one. The old file must survive.
TEST_F(RegularFileTest, WriteCutShortSaysWhyAndKeepsTheOldFile) {
    const QString target = path("set");
    for (const qsizetype size : {qsizetype(8000), qsizetype(64 * 1024)}) {
        writeFile(target, "old");
        const QByteArray reason = reasonFromChild([&] {
            // With RLIMIT_FSIZE at 4096, a write past 4096 bytes raises SIGXFSZ; ignoring it turns
            // the signal into a failed write with EFBIG, whose text is "File too large". Both
            // sizes pass 4096.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            return RegularFile::replace(target, QByteArray(size, 'x'));
        });
        EXPECT_EQ(reason, "File too large") << size;
        EXPECT_EQ(contentsOf(target), "old") << size;
        // Only "set" remains, so nothing written along the way is left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set")});
    }
}

// A real full disk: a tiny in-memory file system mounted where only the child sees it.
TEST_F(RegularFileTest, FullDiskSaysNoSpaceLeft) {
    const QString mountPoint = path("tiny");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tiny")));
    const QByteArray reason = reasonFromChild([&] {
        // A new mount namespace, made private from / down, keeps the 64 KB tmpfs out of the
        // parent's view.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", QFile::encodeName(mountPoint), "tmpfs", 0, "size=64k") != 0)
            return QStringLiteral("<cannot mount>");
        const QString set = mountPoint + QStringLiteral("/set");
        // The old file takes 60 KB of the 64 KB, leaving about 4 KB; the test expects the 8000 new
        // bytes not to fit while the old file stays whole, and "<cut>" reports any change to it.
        if (!writeFile(set, QByteArray(60 * 1024, 'o')))
            return QStringLiteral("<no room for the old file>");
        const QString reason = RegularFile::replace(set, QByteArray(8000, 'x'));
        return contentsOf(set) == QByteArray(60 * 1024, 'o') ? reason : QStringLiteral("<cut>");
    });
    // Mounting needs privilege, so without it the test is skipped rather than failed.
    if (reason == "<cannot mount>")
        GTEST_SKIP() << "no permission to mount a small file system";
    EXPECT_EQ(reason, "No space left on device");
}

namespace {

// A folder on a read-only file system: a private tmpfs remounted read-only in the child, or,
// where mounting is not permitted, one of the pseudo file systems containers mount read-only.
QString readOnlyFolder(const QString& mountPoint) {
    // The private tmpfs gets its "set" before it is remounted read-only, so both an existing file
    // and a new one can be tried.
    if (::unshare(CLONE_NEWNS) == 0 &&
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", QFile::encodeName(mountPoint), "tmpfs", 0, "size=64k") == 0 &&
        writeFile(mountPoint + QStringLiteral("/set"), "old") &&
        ::mount("none", QFile::encodeName(mountPoint), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) ==
            0)
        return mountPoint;
    // In /proc/self/mounts field 1 is the mount point and field 3 the options; the read-only test
    // comes first, so fields[1] is read only on lines that have at least four fields.
    const QString mounts = QString::fromUtf8(contentsOf(QStringLiteral("/proc/self/mounts")));
    for (const QString& line : mounts.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '));
        const bool readOnly =
            fields.value(3).split(QLatin1Char(',')).contains(QStringLiteral("ro"));
        if (readOnly &&
            (fields[1] == QStringLiteral("/sys") || fields[1] == QStringLiteral("/proc/sys")))
            return fields[1];
    }
    // An empty result tells the caller there is no read-only folder to use.
    return {};
}

} // namespace

// The system's reason, not QSaveFile's "Existing file ... is not writable", which would not
// say why, for a file there and for a new one.
TEST_F(RegularFileTest, ReadOnlyFileSystemSaysSo) {
    const QString mountPoint = path("frozen");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("frozen")));
    const QByteArray reasons = reasonFromChild([&] {
        const QString folder = readOnlyFolder(mountPoint);
        if (folder.isEmpty())
            return QStringLiteral("<no read-only file system>");
        QStringList got;
        const QString existing = folder + QStringLiteral("/set");
        // The pseudo file systems hold no "set", so there only the new-file case runs.
        if (QFileInfo::exists(existing))
            got << RegularFile::replace(existing, "new");
        got << RegularFile::replace(folder + QStringLiteral("/new-set"), "new");
        // The reasons travel as one string joined by '|' and are split again in the parent, where
        // each must be the system's text.
        return got.join(QLatin1Char('|'));
    });
    if (reasons == "<no read-only file system>")
        GTEST_SKIP() << "no read-only file system here and no permission to mount one";
    for (const QByteArray& reason : reasons.split('|'))
        EXPECT_EQ(reason.toStdString(), "Read-only file system") << reasons.toStdString();
}
