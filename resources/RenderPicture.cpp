// Build-time helper: renders one SVG source to a PNG at a whole-number scale of its own size.
// The program embeds the PNGs, so it starts without parsing SVG or loading QtSvg.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

bool isOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

// An opaque picture is stored without alpha, so it loads as RGB32 like the BMPs it replaced.
QImage rendered(QSvgRenderer& renderer, int scale) {
    QImage image(renderer.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // 96 dpi, written into the PNG, whatever the build machine's default.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return isOpaque(image) ? image.convertToFormat(QImage::Format_RGB32)
                           : image.convertToFormat(QImage::Format_ARGB32);
}

int fail(const QString& message) {
    QTextStream(stderr) << "render-picture: " << message << '\n';
    return 1;
}

} // namespace

// Runs without a QGuiApplication, so no platform plugin is needed at build time. That holds
// because the drawings carry no text: their letters are paths, which also keeps the output
// independent of the fonts installed on the build machine.
int main(int argc, char** argv) {
    if (argc != 4)
        return fail(QStringLiteral("usage: render-picture SOURCE.svg OUTPUT.png SCALE"));
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    bool scaleIsNumber = false;
    const int scale = QString::fromLocal8Bit(argv[3]).toInt(&scaleIsNumber);
    if (!scaleIsNumber || scale < 1)
        return fail(QStringLiteral("the scale must be a whole number from 1"));
    QSvgRenderer renderer(source);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return fail(source + QStringLiteral(" is not a drawable SVG"));
    if (!rendered(renderer, scale).save(output, "PNG"))
        return fail(QStringLiteral("cannot write ") + output);
    return 0;
}
