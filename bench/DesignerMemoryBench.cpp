// The designer's resident memory with a set of 100,000 controls open, spread over 15 screens,
// against the set file's size. The real main window runs in a child process on the offscreen
// platform, opens the set through its own command, lets the checks that follow an open finish,
// and reports its resident memory; the same with an empty set is what the designer costs
// before any set. Goal: under 6x the file's size. A missed goal prints MISSED and the program
// exits 1. Beside it, what the program's allocations hold in both, which tells what the designer
// keeps from what the allocator and the libraries hold resident.
// Run: scripts/bench.sh bench_designer_memory
#include "DocumentFiles.h"
#include "ProblemsDock.h"
#include "ScreenSetFile.h"
#include "SpreadControls.h"

#include "GuiBenchMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using namespace ovra;

namespace {

constexpr int controls = 100000;
constexpr double memoryGoal = 6.0;

// Kilobytes resident now, from the kernel's own account.
long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Kilobytes the program's allocations hold now, small and large: what it keeps, without the
// pages the allocator holds free or the libraries' own.
long heapKilobytes() {
    const struct mallinfo2 heap = mallinfo2();
    return long((heap.uordblks + heap.hblkhd) / 1024);
}

// In the child: opens the set, waits until the window and its checks are idle, prints the
// resident kilobytes and those its allocations hold.
int runDesigner(int argc, char** argv, const QString& path) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchDesigner designer;
    designer.frame.resize(1280, 960);
    designer.frame.show();
    if (!designer.frame.document().openDocument(path))
        return 3;
    ProblemsDock& problems = designer.frame.problemsDock();
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        problems.finishPendingCheck();
        QCoreApplication::processEvents();
    } while (problems.isChecking());
    std::printf("%ld %ld\n", residentKilobytes(), heapKilobytes());
    return 0;
}

struct Resident {
    double megabytes = -1; // after the open; negative when the designer failed
    double peakMegabytes = -1;
    double heapMegabytes = -1;
};

Resident designerWith(const std::string& path) {
    int output[2];
    if (pipe(output) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        const char* argv[] = {"/proc/self/exe", "--designer", path.c_str(), nullptr};
        execv("/proc/self/exe", const_cast<char* const*>(argv));
        _exit(127);
    }
    ::close(output[1]);
    char text[64] = {};
    const ssize_t got = read(output[0], text, sizeof text - 1);
    ::close(output[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || got <= 0)
        return {};
    long resident = -1;
    long heap = -1;
    if (std::sscanf(text, "%ld %ld", &resident, &heap) != 2)
        return {};
    return {double(resident) / 1024.0, double(usage.ru_maxrss) / 1024.0, double(heap) / 1024.0};
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--designer")
        return runDesigner(argc, argv, QString::fromLocal8Bit(argv[2]));
    QTemporaryDir dir;
    const QString set = dir.filePath(QStringLiteral("spread.set"));
    const QString empty = dir.filePath(QStringLiteral("empty.set"));
    if (!dir.isValid() ||
        ScreenSetFile::save(set, bench::spreadControls(controls), ScreenColours()) ||
        ScreenSetFile::save(empty, ControlList(), ScreenColours())) {
        std::printf("no room for the sets: MISSED\n");
        return 1;
    }
    const Resident none = designerWith(empty.toStdString());
    const Resident open = designerWith(set.toStdString());
    if (none.megabytes < 0 || open.megabytes < 0) {
        std::printf("the designer failed: MISSED\n");
        return 1;
    }
    const double fileMegabytes = double(QFile(set).size()) / (1024.0 * 1024.0);
    const double ratio = (open.megabytes - none.megabytes) / fileMegabytes;
    const bool met = ratio < memoryGoal;
    std::printf("| resident memory | MB | less an empty set | peak MB | file MB | ratio | goal |\n"
                "|---|---:|---:|---:|---:|---:|---|\n"
                "| designer, %d controls open | %.1f | %.1f | %.1f | %.1f | %.2f | under %.0f: "
                "%s |\n"
                "the designer with an empty set holds %.1f MB (peak %.1f MB)\n"
                "allocations held: %.1f MB with the set, %.1f MB with an empty one, %.1f MB "
                "more\n",
                controls, open.megabytes, open.megabytes - none.megabytes, open.peakMegabytes,
                fileMegabytes, ratio, memoryGoal, met ? "met" : "MISSED", none.megabytes,
                none.peakMegabytes, open.heapMegabytes, none.heapMegabytes,
                open.heapMegabytes - none.heapMegabytes);
    return met ? 0 : 1;
}
