#pragma once

#include "TestFiles.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>

namespace ovra::test {

// A 24-bit bottom-up BMP of an image, written by hand for fixtures.
inline QByteArray bmp24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int stride = (image.width() * 3 + 3) / 4 * 4;
    const quint32 bitsSize = quint32(stride * image.height());
    QByteArray bytes(54 + qsizetype(bitsSize), '\0');
    char* d = bytes.data();
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size()), d + 2);
    qToLittleEndian<quint32>(54, d + 10);
    qToLittleEndian<quint32>(40, d + 14);
    qToLittleEndian<qint32>(image.width(), d + 18);
    qToLittleEndian<qint32>(image.height(), d + 22);
    qToLittleEndian<quint16>(1, d + 26);
    qToLittleEndian<quint16>(24, d + 28);
    qToLittleEndian<quint32>(bitsSize, d + 34);
    for (int y = 0; y < image.height(); ++y) {
        char* row = d + 54 + qsizetype(image.height() - 1 - y) * stride;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row[3 * x] = char(qBlue(pixel));
            row[3 * x + 1] = char(qGreen(pixel));
            row[3 * x + 2] = char(qRed(pixel));
        }
    }
    return bytes;
}

} // namespace ovra::test
