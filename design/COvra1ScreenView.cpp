/*
 * Design surface over a DesignScene, with a small placement state. armPlacement arms a control
 * kind from a palette command, and the next left press goes to placeAt, which builds a preview and
 * a record and hands the record to the ControlSet. Page switches go through refreshPage, which
 * updates the caption, clears the selection and reapplies which previews are visible. Mouse events
 * are accepted here and never passed on to QGraphicsView.
 */
#include "COvra1ScreenView.h"

#include "ControlSet.h"
#include "DesignScene.h"
#include "Placement.h"
#include "PreviewProvider.h"

#include <QMouseEvent>

namespace ovra {

COvra1ScreenView::COvra1ScreenView(ControlSet& controls, DesignScene& scene,
                                   PreviewProvider& previews, QWidget* parent)
    : QGraphicsView(parent), controls(controls), previews(previews), scene(scene) {
    setScene(&scene);
    // Top-left alignment, no scroll bars and no frame keep scene point (0, 0) at the viewport's
    // corner, so a click's viewport point serves as the design position.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setCacheMode(QGraphicsView::CacheNone);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The scene starts at 1024 x 768 and only grows from there, in resizeEvent.
    scene.setSceneRect(0, 0, 1024, 768);
}

COvra1ScreenView::~COvra1ScreenView() = default;

QString COvra1ScreenView::captionFor(qint32 screen) {
    // Screen 0 holds the persistent controls; every other number is a window page.
    if (screen == 0)
        return QStringLiteral("        Currenly designing Persistant Controls");
    return QStringLiteral("        Currenly designing Window # %1 ").arg(screen);
}

void COvra1ScreenView::resetSurface() {
    controls.removeAllControls();
    // A freshly read set opens on screen 1, and any armed placement is dropped.
    controls.currentScreen = 1;
    pendingPlacement = 0;
    armedKind = 0;
    scene.update();
}

void COvra1ScreenView::rebuildPreviews() {
    controls.rebuildPreviews(previews);
    refreshPage();
}

void COvra1ScreenView::showScreen(qint32 screen) {
    controls.currentScreen = screen;
    refreshPage();
}

void COvra1ScreenView::refreshPage() {
    emit captionChanged(captionFor(controls.currentScreen));
    controls.clearSelection();
    controls.applyPageVisibility();
    scene.update();
}

void COvra1ScreenView::armPlacement(int commandId) {
    const auto row = Placement::rowForCommand(commandId);
    if (!row)
        return;
    // pendingPlacement is 0 when nothing is armed, 1 when armed and 2 just after placing; an
    // unknown command leaves both values unchanged.
    pendingPlacement = 1;
    armedKind = row->placementKind;
}

bool COvra1ScreenView::placeAt(const QPoint& point) {
    if (pendingPlacement != 1)
        return false;
    emit documentModified();
    const auto row = Placement::rowForPlacementKind(armedKind);
    if (!row)
        return true; // an unknown kind places nothing and stays armed
    auto record = std::make_unique<ControlRecord>();
    previews.createPreview(*record, row->factoryCode, row->withBorder,
                           Rect::fromSize(point.x(), point.y(), row->width, row->height));
    record->screenNumber = controls.currentScreen;
    controls.append(std::move(record));
    // Set to 2 so that later clicks place nothing until a palette command arms placement again.
    pendingPlacement = 2;
    return true;
}

void COvra1ScreenView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && placeAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    // Presses that place nothing are accepted as well, so the base view never sees them.
    event->accept();
}

void COvra1ScreenView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void COvra1ScreenView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void COvra1ScreenView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void COvra1ScreenView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    // One design pixel is one screen pixel: the scene grows with the window, never scales.
    scene.setSceneRect(0, 0, std::max(1024, viewport()->width()),
                        std::max(768, viewport()->height()));
}

} // namespace ovra
