#include "BitmapLoader.h"

#include "BitmapPath.h"
#include "BmpDecoder.h"
#include "RegularFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace ovra {

namespace {

// An empty path stands for a file that is missing or refused; it reads as nothing.
bool readBitmapFile(const QString& path, QByteArray& bytes) {
    return !path.isEmpty() && RegularFile::read(path, RegularFile::bitmapLimit, bytes).isEmpty();
}

LoadedBitmap readBmp(const QString& path) {
    LoadedBitmap result;
    QByteArray bytes;
    if (!readBitmapFile(path, bytes))
        return result;
    PixelBuffer pixels;
    if (BmpDecoder::decode(bytes, pixels) != BmpError::None)
        return result;
    QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
    for (int y = 0; y < pixels.height; ++y) {
        const quint32* row = pixels.argb.data() + std::size_t(y) * std::size_t(pixels.width);
        std::copy(row, row + pixels.width, reinterpret_cast<quint32*>(image.scanLine(y)));
    }
    result.hasImage = true;
    result.image = image;
    return result;
}

LoadedBitmap readPicture(const QString& path) {
    LoadedBitmap result;
    result.hasImage = true;
    result.usesPicture = true;
    QByteArray bytes;
    if (!readBitmapFile(path, bytes))
        return result;
    QBuffer buffer(&bytes);
    // The suffix is only a hint: the reader still recognises a picture by its contents.
    QImageReader reader(&buffer, QFileInfo(path).suffix().toLatin1());
    reader.setAutoTransform(true);
    // A picture far larger than any screen would only exhaust memory.
    reader.setAllocationLimit(256);
    result.image = reader.read();
    return result;
}

} // namespace

LoadedBitmap BitmapLoader::readFile(const QString& path, bool bmpRoute) {
    return bmpRoute ? readBmp(path) : readPicture(path);
}

LoadedBitmap BitmapLoader::load(const QString& screenSetFolder, const QString& name) {
    const bool bmpRoute = BitmapPath::takesBmpRoute(BitmapPath::composed(screenSetFolder, name));
    const QString path = BitmapPath::resolveInside(screenSetFolder, name).value_or(QString());
    const QFileInfo info(path);
    const QString key = (bmpRoute ? QStringLiteral("b:") : QStringLiteral("p:")) + path;
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    auto found = cache.constFind(key);
    if (found != cache.constEnd() && found->modified == modified && found->size == size)
        return found->bitmap;
    ++reads;
    Entry entry{modified, size, readFile(path, bmpRoute)};
    cache.insert(key, entry);
    return entry.bitmap;
}

} // namespace ovra
