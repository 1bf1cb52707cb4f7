#include "CachedPanelToolBar.h"

#include <QAbstractButton>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionToolBar>

namespace ovra {

CachedPanelToolBar::Look CachedPanelToolBar::lookNow() const {
    QStyleOptionToolBar option;
    initStyleOption(&option);
    Look look;
    look.size = size();
    look.pixelRatio = devicePixelRatioF();
    look.style = style();
    look.palette = palette().cacheKey();
    look.state = int(option.state);
    look.direction = int(option.direction);
    look.area = int(option.toolBarArea);
    look.line = int(option.positionOfLine);
    look.withinLine = int(option.positionWithinLine);
    look.features = int(option.features);
    look.lineWidth = option.lineWidth;
    look.midLineWidth = option.midLineWidth;
    return look;
}

// A floating bar, and one whose buttons do not all fit and that may open over the window, paint
// more than the panel: Qt paints those.
bool CachedPanelToolBar::paintsOnlyThePanel() const {
    if (isWindow())
        return false;
    const auto* more = findChild<QAbstractButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                   Qt::FindDirectChildrenOnly);
    return !more || !more->isVisibleTo(this);
}

// What Qt's tool bar paints, into the picture, with a painter set up as for the widget.
void CachedPanelToolBar::paintPanel(const Look& look) {
    panel = QPixmap(look.size * look.pixelRatio);
    panel.setDevicePixelRatio(look.pixelRatio);
    panel.fill(Qt::transparent);
    QPainter painter(&panel);
    painter.setPen(QPen(palette().brush(foregroundRole()), 1));
    painter.setBackground(palette().brush(backgroundRole()));
    painter.setFont(font());
    QStyleOptionToolBar option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
    option.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
    if (option.rect.isValid())
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
    panelLook = look;
}

void CachedPanelToolBar::paintEvent(QPaintEvent* event) {
    if (!paintsOnlyThePanel()) {
        panel = QPixmap();
        QToolBar::paintEvent(event);
        return;
    }
    const Look look = lookNow();
    if (panel.isNull() || !(look == panelLook))
        paintPanel(look);
    QPainter painter(this);
    for (const QRect& area : event->region())
        painter.drawPixmap(area, panel,
                           QRectF(QPointF(area.topLeft()) * look.pixelRatio,
                                  QSizeF(area.size()) * look.pixelRatio));
}

} // namespace ovra
