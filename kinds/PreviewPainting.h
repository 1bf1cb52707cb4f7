#pragma once

#include <QFont>
#include <QRect>

class QPainter;

namespace ovra {

// Drawing helpers shared by the previews, matching how the controller's screens draw.
namespace PreviewPainting {
// A point font given in tenths of a point, at 96 dots per inch whatever the screen.
QFont pointFont(int tenthsOfPoint, const QString& family = QStringLiteral("Arial"));
// The fonts the previews draw their texts in; the set checks measure with the same ones. The
// sizes are given apart too, for the previews' fonts made once per size.
// Texts that fill their height, as DROs, labels, MDI lines and G-code lines draw theirs: seven
// tenths of a point for every pixel of height.
int heightFillingTenths(int height);
int labelTenths(int clientHeight);
QFont labelFont(int clientHeight);
QFont pushButtonFont();
int gcodeLineTenths(int lineHeight);
QFont gcodeLineFont(int lineHeight);
// The raised-outside, sunken-inside edge on the right and bottom sides only.
void drawBumpEdgeRightBottom(QPainter& painter, const QRect& rect);
// A push button as the system draws a disabled one.
void drawDisabledPushButton(QPainter& painter, const QRect& rect, const QString& caption,
                            const QFont& font);
// Copies the whole image stretched onto `target`, pixel for pixel without smoothing.
void stretchImage(QPainter& painter, const QRect& target, const QImage& image,
                  const QRect& source = QRect());
} // namespace PreviewPainting

} // namespace ovra
