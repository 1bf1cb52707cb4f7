#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

namespace ovra {

// One image file as a preview shows it.
struct LoadedBitmap {
    // False only when a BMP-route file could not be read: the preview then shows its default.
    bool hasImage = false;
    // Read through the platform's picture reader; a picture that failed still counts as an
    // image that draws nothing.
    bool usesPicture = false;
    QImage image;

    // The pixel size of a BMP-route image, which the original-size rule takes; empty otherwise.
    QSize originalSize() const { return hasImage && !usesPicture ? image.size() : QSize(); }
};

// Loads the image files of bitmap pictures and bitmap buttons, each file once: previews share
// what was read until the file on disk changes.
class BitmapLoader {
public:
    LoadedBitmap load(const QString& screenSetFolder, const QString& name);
    // Files read from disk, not counting those served from what was read before.
    int filesRead() const { return reads; }

private:
    struct Entry {
        QDateTime modified;
        qint64 size = -1;
        LoadedBitmap bitmap;
    };
    static LoadedBitmap readFile(const QString& path, bool bmpRoute);

    QHash<QString, Entry> cache;
    int reads = 0;
};

} // namespace ovra
