/*
 * Paints the scroll bar from a kept picture while it is at rest, and through QScrollBar otherwise.
 * The look key lists the option values the drawing depends on, so a change of range, position,
 * step or state paints the picture anew.
 */
#include "CachedScrollBar.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QStyleOptionSlider>

namespace ovra {

// At rest means not hovered, not dragged, and no mouse button held anywhere in the application.
bool CachedScrollBar::atRest() const {
    return !underMouse() && !isSliderDown() && QGuiApplication::mouseButtons() == Qt::NoButton;
}

// What Qt's scroll bar paints at rest, with no part of it hovered or pressed, from the picture.
void CachedScrollBar::paintEvent(QPaintEvent* event) {
    if (!atRest()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    // All parts drawn and none highlighted, so the picture shows the resting look whatever hover
    // state the option carried.
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    KeptStylePicture::Look look = KeptStylePicture::baseLook(*this);
    look.insert(look.end(), {qint64(option.state), qint64(option.orientation), option.minimum,
                             option.maximum, option.sliderPosition, option.sliderValue,
                             option.singleStep, option.pageStep, qint64(option.upsideDown)});
    bar.paint(*this, event->region(), std::move(look), [this, &option](QPainter& painter) {
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    });
}

} // namespace ovra
