#include "CachedPanelToolBar.h"

#include <QAbstractButton>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionToolBar>

namespace ovra {

// A floating bar, and one whose buttons do not all fit and that may open over the window, paint
// more than the panel: Qt paints those.
bool CachedPanelToolBar::paintsOnlyThePanel() const {
    if (isWindow())
        return false;
    const auto* more = findChild<QAbstractButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                   Qt::FindDirectChildrenOnly);
    return !more || !more->isVisibleTo(this);
}

// What Qt's tool bar paints, from the picture.
void CachedPanelToolBar::paintEvent(QPaintEvent* event) {
    if (!paintsOnlyThePanel()) {
        QToolBar::paintEvent(event);
        return;
    }
    QStyleOptionToolBar option;
    initStyleOption(&option);
    KeptStylePicture::Look look = KeptStylePicture::baseLook(*this);
    look.insert(look.end(), {qint64(option.state), qint64(option.toolBarArea),
                             qint64(option.positionOfLine), qint64(option.positionWithinLine),
                             qint64(option.features), option.lineWidth, option.midLineWidth});
    panel.paint(*this, event->region(), std::move(look), [this, &option](QPainter& painter) {
        style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
        QStyleOptionToolBar handle = option;
        handle.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
        if (handle.rect.isValid())
            style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &handle, &painter, this);
    });
}

} // namespace ovra
