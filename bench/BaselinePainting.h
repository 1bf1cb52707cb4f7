#pragma once

#include "ControlKind.h"
#include "PreviewPainting.h"

#include <QPainter>

// What any drawing of a control has to do, painted straight with QPainter: the fill and the
// text of its kind, in the fonts the previews use. The baseline of the repaint benchmarks.
namespace baseline {

struct Fonts {
    QFont scaled = ovra::PreviewPainting::pointFont(7 * 28);
    QFont small = [] {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(12);
        return font;
    }();
};

inline void paintControl(QPainter& painter, qint32 kind, const QRect& r, const Fonts& fonts) {
    using namespace ovra;
    painter.setPen(Qt::black);
    switch (kind) {
    case ControlKind::Dro:
        painter.fillRect(r, QColor(160, 255, 160));
        painter.setFont(fonts.scaled);
        painter.drawText(r, Qt::AlignRight | Qt::AlignTop, QStringLiteral("+1234.5678"));
        break;
    case ControlKind::Label:
        painter.setFont(fonts.scaled);
        painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Feed"));
        break;
    case ControlKind::MdiLine:
        painter.fillRect(r, QColor(176, 176, 255));
        painter.setFont(fonts.scaled);
        painter.drawText(r, Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("G2 X2.34 Y7.86 Z5.65 I4.56 J5.65 "));
        break;
    case ControlKind::Led:
        painter.fillRect(r, QColor(0, 200, 0));
        break;
    default: // a disabled push button: face and etched caption
        painter.fillRect(r, QColor(240, 240, 240));
        painter.setFont(fonts.small);
        painter.setPen(Qt::white);
        painter.drawText(r.translated(1, 1), Qt::AlignCenter, QStringLiteral("Go"));
        painter.setPen(Qt::gray);
        painter.drawText(r, Qt::AlignCenter, QStringLiteral("Go"));
        break;
    }
}

} // namespace baseline
