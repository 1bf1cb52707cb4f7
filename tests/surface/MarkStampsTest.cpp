/*
 * Tests that MarkStamps, which draws finding marks from stamps, gives images identical pixel for
 * pixel to drawTriangle drawing each triangle directly. The comparison is made under several
 * painter transforms. The same five marks are painted both ways, including two that overlap and
 * one on the picture's right edge.
 */
#include "MarkStamps.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

using namespace ovra;

namespace {

// Marks in several corners, one of them cut by the picture's edge, painted through `transform`.
QImage paintMarks(const QTransform& transform,
                  const std::function<void(QPainter&, const QPointF&, FindingSeverity)>& mark) {
    QImage image(64, 48, QImage::Format_RGB32);
    // The fill colour is a background that differs from the marks.
    image.fill(QColor(30, 200, 60));
    QPainter painter(&image);
    painter.setTransform(transform);
    painter.setPen(Qt::NoPen);
    // The Error at (20, 3) and the Warning at (23, 6) overlap. The Warning at (64, 0) lies on the
    // 64-pixel image's right edge.
    const struct {
        QPointF corner;
        FindingSeverity severity;
    } marks[] = {{{20, 3}, FindingSeverity::Error},
                 {{23, 6}, FindingSeverity::Warning},
                 {{50, 30}, FindingSeverity::Note},
                 {{3, 44}, FindingSeverity::Error},
                 {{64, 0}, FindingSeverity::Warning}};
    for (const auto& m : marks)
        mark(painter, m.corner, m.severity);
    return image;
}

} // namespace

// A stamped mark has the pixels of the triangle it stands for, overlapping marks included,
// wherever the painter takes it.
TEST(MarkStamps, StampsLookAsTheTrianglesTheyStandFor) {
    // The transforms are: none, a whole-pixel translation, a half-pixel translation, and scales of
    // 1.5 and 2.
    const QTransform transforms[] = {QTransform(), QTransform::fromTranslate(-7, 5),
                                     QTransform::fromTranslate(0.5, 0),
                                     QTransform::fromScale(1.5, 1.5), QTransform::fromScale(2, 2)};
    for (const QTransform& transform : transforms) {
        // Dividing by the horizontal scale gives the mark's size in scene units. This keeps it
        // markPixels wide on the image at every transform.
        const qreal size = MarkStamps::markPixels / transform.m11();
        MarkStamps stamps;
        const QImage stamped =
            paintMarks(transform, [&](QPainter& painter, const QPointF& corner, FindingSeverity s) {
                stamps.draw(painter, corner, s, size);
            });
        const QImage drawn =
            paintMarks(transform, [&](QPainter& painter, const QPointF& corner, FindingSeverity s) {
                MarkStamps::drawTriangle(painter, corner, s, size);
            });
        // (19.4, 3.4), just beside the first Error corner, must show the Error colour under each
        // transform, so the stamp lands where the triangle does.
        const QPointF inside = transform.map(QPointF(19.4, 3.4));
        EXPECT_EQ(stamped.pixel(int(inside.x()), int(inside.y())),
                  MarkStamps::colourOf(FindingSeverity::Error).rgb())
            << transform.dx() << " " << transform.m11();
        // The whole images must match, overlaps and the clipped mark included.
        EXPECT_EQ(stamped, drawn) << transform.dx() << " " << transform.m11();
    }
}
