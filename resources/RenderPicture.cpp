// Build-time helper: renders one SVG source to a PNG at a whole-number scale of its own size.
// The program embeds the PNGs, so it starts without parsing SVG or loading QtSvg.
#include <QGuiApplication>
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

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return fail(QStringLiteral("usage: render-picture SOURCE.svg OUTPUT.png SCALE"));
    bool scaleIsNumber = false;
    const int scale = arguments.at(3).toInt(&scaleIsNumber);
    if (!scaleIsNumber || scale < 1)
        return fail(QStringLiteral("the scale must be a whole number from 1"));
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return fail(arguments.at(1) + QStringLiteral(" is not a drawable SVG"));
    if (!rendered(renderer, scale).save(arguments.at(2), "PNG"))
        return fail(QStringLiteral("cannot write ") + arguments.at(2));
    return 0;
}
