#include "PreviewPainting.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace ovra {

namespace {
// System colours of a three-dimensional edge.
const QColor darkShadow(105, 105, 105);
const QColor lightEdge(227, 227, 227);
const QColor shadow(160, 160, 160);
const QColor highlight(255, 255, 255);
const QColor buttonFace(240, 240, 240);
const QColor greyText(109, 109, 109);
} // namespace

QFont PreviewPainting::pointFont(int tenthsOfPoint, const QString& family) {
    QFont font(family);
    // Tenths of a point at 96 dpi, rounded as the platform's integer scaling does.
    const double pixels = std::abs(double(tenthsOfPoint)) * 96.0 / 720.0;
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int PreviewPainting::heightFillingTenths(int height) {
    return 7 * height;
}

int PreviewPainting::labelTenths(int clientHeight) {
    return heightFillingTenths(clientHeight);
}

QFont PreviewPainting::labelFont(int clientHeight) {
    return pointFont(labelTenths(clientHeight));
}

QFont PreviewPainting::pushButtonFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

int PreviewPainting::gcodeLineTenths(int lineHeight) {
    return heightFillingTenths(lineHeight);
}

QFont PreviewPainting::gcodeLineFont(int lineHeight) {
    return pointFont(gcodeLineTenths(lineHeight));
}

void PreviewPainting::drawBumpEdgeRightBottom(QPainter& painter, const QRect& rect) {
    if (rect.width() < 1 || rect.height() < 1)
        return;
    const int right = rect.right();
    const int bottom = rect.bottom();
    painter.fillRect(QRect(right, rect.top(), 1, rect.height()), darkShadow);
    painter.fillRect(QRect(rect.left(), bottom, rect.width(), 1), darkShadow);
    if (rect.width() > 1 && rect.height() > 1) {
        painter.fillRect(QRect(right - 1, rect.top(), 1, rect.height() - 1), lightEdge);
        painter.fillRect(QRect(rect.left(), bottom - 1, rect.width() - 1, 1), lightEdge);
    }
}

void PreviewPainting::drawDisabledPushButton(QPainter& painter, const QRect& rect,
                                             const QString& caption, const QFont& font) {
    painter.fillRect(rect, buttonFace);
    const QRect outer = rect;
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    auto edge = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        if (r.width() < 1 || r.height() < 1)
            return;
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    };
    edge(outer, lightEdge, darkShadow);
    edge(inner, highlight, shadow);
    painter.setFont(font);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    painter.setPen(highlight); // etched look of disabled text
    painter.drawText(rect.translated(1, 1), flags, caption);
    painter.setPen(greyText);
    painter.drawText(rect, flags, caption);
}

void PreviewPainting::stretchImage(QPainter& painter, const QRect& target, const QImage& image,
                                   const QRect& source) {
    if (image.isNull() || target.width() <= 0 || target.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image, source.isNull() ? image.rect() : source);
    painter.restore();
}

} // namespace ovra
