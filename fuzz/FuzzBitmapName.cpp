#include "BitmapPath.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// A set folder made once: a Bitmaps tree with a sub-folder, a pipe, links that stay inside
// and links that lead out, and a secret file beside the set.
struct BitmapsTree {
    QTemporaryDir dir;
    QString folder;
    QString bitmaps;

    BitmapsTree() {
        QDir(dir.path()).mkpath(QStringLiteral("set/Bitmaps/Sub/Deeper"));
        folder = QFileInfo(dir.filePath(QStringLiteral("set"))).canonicalFilePath() + '/';
        bitmaps = folder + QStringLiteral("Bitmaps");
        for (const char* file : {"set/Bitmaps/Logo.bmp", "set/Bitmaps/Sub/Photo.png",
                                 "set/Bitmaps/Sub/Deeper/x.BMP", "set/other.bmp", "secret"})
            QFile(dir.filePath(QString::fromLatin1(file))).open(QIODevice::WriteOnly);
        ::mkfifo(QFile::encodeName(bitmaps + QStringLiteral("/pipe.bmp")), 0600);
        QFile::link(dir.filePath(QStringLiteral("secret")), bitmaps + QStringLiteral("/out.bmp"));
        QFile::link(dir.path(), bitmaps + QStringLiteral("/Sub/up"));
        QFile::link(QStringLiteral("/dev"), bitmaps + QStringLiteral("/dev"));
        QFile::link(bitmaps + QStringLiteral("/Logo.bmp"), bitmaps + QStringLiteral("/alias"));
    }
};

} // namespace

// Whatever the name, what resolves is a canonical path inside Bitmaps, and reading it ends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const BitmapsTree tree;
    const QString name =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).left(512);
    const std::optional<QString> resolved = ovra::BitmapPath::resolveInside(tree.folder, name);
    if (!resolved)
        return 0;
    if (!resolved->startsWith(tree.bitmaps + QLatin1Char('/')) ||
        QFileInfo(*resolved).canonicalFilePath() != *resolved)
        std::abort();
    QByteArray bytes;
    ovra::RegularFile::read(*resolved, ovra::RegularFile::bitmapLimit, bytes);
    return 0;
}
