#include "PaletteButton.h"

#include "KindEntry.h"
#include "KindMimeData.h"
#include "ManualTopic.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace ovra {

PaletteButton::PaletteButton(const QString& caption, const KindEntry& kind, QWidget* parent)
    : QPushButton(caption, parent), placed(kind) {
    setProperty(ManualTopic::property, ManualTopic::ofKind(kind));
}

qint32 PaletteButton::kind() const {
    return placed.kind;
}

std::unique_ptr<QMimeData> PaletteButton::dragData() const {
    return KindMimeData::forKind(placed.kind);
}

void PaletteButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressedAt = event->position().toPoint();
    QPushButton::mousePressEvent(event);
}

void PaletteButton::mouseMoveEvent(QMouseEvent* event) {
    const bool dragging = pressedAt && (event->buttons() & Qt::LeftButton) &&
                          (event->position().toPoint() - *pressedAt).manhattanLength() >=
                              QApplication::startDragDistance();
    if (!dragging) {
        QPushButton::mouseMoveEvent(event);
        return;
    }
    event->accept();
    startDrag();
}

void PaletteButton::mouseReleaseEvent(QMouseEvent* event) {
    pressedAt.reset();
    QPushButton::mouseReleaseEvent(event);
}

// The button lets go before the drag runs, so the release that ends the drag clicks nothing.
void PaletteButton::startDrag() {
    pressedAt.reset();
    setDown(false);
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData().release());
    drag->exec(Qt::CopyAction);
}

} // namespace ovra
