// Renders the SVG application icon to a PNG of one size, at build time:
//   ovra-icon-renderer ICON.svg SIZE OUT.png
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: ovra-icon-renderer ICON.svg SIZE OUT.png\n", stderr);
        return 2;
    }
    // Arguments become QStrings through the local 8-bit encoding, so paths in the system's
    // encoding open correctly.
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    bool sizeOk = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&sizeOk);
    // Exit code 1 covers an unreadable SVG, a bad or non-positive size, and a failed write; 2 only
    // a wrong argument count.
    if (!renderer.isValid() || !sizeOk || size < 1) {
        std::fprintf(stderr, "ovra-icon-renderer: cannot render %s at %s\n", argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Filling with transparent first keeps the parts the SVG leaves undrawn clear in the PNG.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "ovra-icon-renderer: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
