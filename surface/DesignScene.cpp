#include "DesignScene.h"

#include "ColourRef.h"
#include "PadlockMark.h"
#include "RectTracker.h"
#include "ScreenEditor.h"
#include "ScreenSetContext.h"

#include <QGraphicsItem>
#include <QGraphicsView>

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>
#include <utility>

namespace ovra {

namespace {
qreal scaleOf(const QTransform& transform) {
    return QStyleOptionGraphicsItem::levelOfDetailFromTransform(transform);
}
} // namespace

DesignScene::DesignScene(ScreenEditor& editor, const ScreenSetContext& context, QObject* parent)
    : QGraphicsScene(parent), editor(editor), context(context), shown(editor) {
    // The scene holds no items of Qt's: the previews have an index of their own.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    previewPlaces.setRepaint([this](const QRectF& area) { update(area); });
    // An edit repaints what it touched, told by the previews; a set read afresh, everything.
    shown.setAreaChanged([this](const std::vector<Rect>& areas) {
        noteReachedEdge(areas);
        updateControlAreas(areas);
    });
    shown.setEverythingChanged([this] { repaintEverything(); });
    connect(&editor.document, &ScreenSetDocument::edited, this, [this] {
        if (std::exchange(edgeReached, false))
            fitToControls();
    });
    connect(&editor.document, &ScreenSetDocument::controlsReset, this,
            [this] { repaintEverything(); });
    connect(&editor.editingState(), &EditingState::selectionChanged, this,
            &DesignScene::followSelection);
}

// Qt's own update of the whole scene waits for a change among its items to be passed on, and
// the previews are not items Qt paints: every view showing the scene is asked directly.
void DesignScene::repaintEverything() {
    for (QGraphicsView* view : views())
        view->viewport()->update();
}

void DesignScene::updateControlAreas(const std::vector<Rect>& areas) {
    if (areas.empty())
        return;
    const qreal margin = coarsestViewPixel() * (RectTracker::defaultHandleSize + 2);
    const auto grown = [margin](const Rect& rect) {
        return QRectF(toQRect(rect.normalized())).adjusted(-margin, -margin, margin, margin);
    };
    if (areas.size() <= separateAreas) {
        for (const Rect& area : areas)
            update(grown(area));
        return;
    }
    QRectF around = grown(areas.front());
    for (const Rect& area : areas)
        around |= grown(area);
    update(around);
}

// The scene ends at the farthest control or the screen's frame: a control that was or is at
// or past its right or bottom edge may move it; one well inside moves nothing, and the step
// is spared a walk over the screen's controls.
void DesignScene::noteReachedEdge(const std::vector<Rect>& areas) {
    const QRectF scene = sceneRect();
    for (const Rect& area : areas) {
        const Rect n = area.normalized();
        if (qreal(n.right) >= scene.right() || qreal(n.bottom) >= scene.bottom())
            edgeReached = true;
    }
}

void DesignScene::followSelection() {
    const Selection& selection = editor.selection();
    std::vector<Rect> areas;
    const auto addArea = [&](ControlId id) {
        if (const ControlRecord* record = editor.document.find(id); record && previewOf(id))
            areas.push_back(record->rect);
    };
    for (const ControlId id : framed) {
        if (!selection.contains(id))
            addArea(id);
    }
    std::unordered_set<ControlId> now;
    now.reserve(selection.size());
    for (const ControlId id : selection.members()) {
        now.insert(id);
        if (!framed.contains(id))
            addArea(id);
    }
    framed = std::move(now);
    updateControlAreas(areas);
}

void DesignScene::setScreenFrame(const QSize& size) {
    frame = size;
    fitToControls();
    repaintEverything();
}

void DesignScene::setShowsScreenFrame(bool shows) {
    showsFrame = shows;
    repaintEverything();
}

void DesignScene::setShowsEditingMarks(bool shows) {
    showsEditingMarks = shows;
    repaintEverything();
}

void DesignScene::setGrid(int spacing, bool shown) {
    gridSpacing = std::max(1, spacing);
    showsGrid = shown;
    repaintEverything();
}

void DesignScene::drawGrid(QPainter& painter, const QRectF& rect, const QColor& background) const {
    if (!showsGrid || gridSpacing * scaleOf(painter.worldTransform()) < 4)
        return;
    QPen line(background.darker(115));
    line.setCosmetic(true);
    painter.setPen(line);
    const qint64 spacing = gridSpacing;
    const qint64 firstX = qint64(std::floor(rect.left() / spacing)) * spacing;
    const qint64 firstY = qint64(std::floor(rect.top() / spacing)) * spacing;
    for (qint64 x = firstX; x <= rect.right(); x += spacing)
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    for (qint64 y = firstY; y <= rect.bottom(); y += spacing)
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
}

// The previews are painted with the background, as Qt holds none of them; those wholly under an
// opaque one above are left out of this paint.
void DesignScene::drawBackground(QPainter* painter, const QRectF& rect) {
    previewPlaces.collect(rect, inPaint);
    if (CoveredPreviews::appliesAt(painter->worldTransform()))
        covered.mark(inPaint);
    else
        covered.markNone();
    drawScreenBackground(*painter, rect);
    drawPreviews(*painter, inPaint);
}

DesignScene::PaintRegionScope::PaintRegionScope(QGraphicsScene* scene, const QRegion& region)
    : told(qobject_cast<DesignScene*>(scene)), region(region) {
    if (told)
        told->paintRegion = &this->region;
}

DesignScene::PaintRegionScope::~PaintRegionScope() {
    if (told)
        told->paintRegion = nullptr;
}

// What Qt would paint of the items, as it would: each shown one in drawing order, in its own
// coordinates, and of those only the ones in the region the view repaints, when it says which.
void DesignScene::drawPreviews(QPainter& painter,
                               const std::vector<PreviewIndex::Shown>& here) const {
    const QTransform toDevice = painter.worldTransform();
    QStyleOptionGraphicsItem option;
    for (const PreviewIndex::Shown& shownHere : here) {
        const QRect onDevice =
            toDevice.mapRect(shownHere.rect).toAlignedRect().adjusted(-1, -1, 1, 1);
        if (paintRegion && !paintRegion->intersects(onDevice))
            continue;
        option.exposedRect = QRectF(QPointF(0, 0), shownHere.rect.size());
        painter.translate(shownHere.rect.topLeft());
        shownHere.item->paint(&painter, &option, nullptr);
        painter.setWorldTransform(toDevice);
    }
}

void DesignScene::drawScreenBackground(QPainter& painter, const QRectF& rect) {
    const QColor background =
        colourFromRef(editor.document.colours().value(ScreenColour::screenBackground));
    if (!showsFrame) {
        painter.fillRect(rect, background);
        drawGrid(painter, rect, background);
        return;
    }
    const QRectF screen(QPointF(0, 0), QSizeF(frame));
    painter.fillRect(rect, outsideColour(background));
    painter.fillRect(rect.intersected(screen), background);
    drawGrid(painter, rect.intersected(screen), background);
    // One device pixel wide at any zoom, just outside the screen.
    QPen edge(QColor(90, 90, 90));
    edge.setCosmetic(true);
    painter.setPen(edge);
    const qreal pixel = 1 / scaleOf(painter.worldTransform());
    painter.drawRect(screen.adjusted(-pixel / 2, -pixel / 2, pixel / 2, pixel / 2));
}

qreal DesignScene::coarsestViewPixel() const {
    qreal pixel = 1;
    for (const QGraphicsView* view : views())
        pixel = std::max(pixel, 1 / scaleOf(view->transform()));
    return pixel;
}

// Only the outline changes while a drag runs: repaint four thin strips, not the area inside.
// The strips are view pixels wide, so they still cover the outline when the view zooms out.
void DesignScene::updateOutline(const Rect& rect) {
    const qreal pixel = coarsestViewPixel();
    const qreal strip = 4 * pixel;
    const QRectF area =
        QRectF(toQRect(rect)).adjusted(-2 * pixel, -2 * pixel, 2 * pixel, 2 * pixel);
    update(QRectF(area.left(), area.top(), area.width(), strip));
    update(QRectF(area.left(), area.bottom() - strip, area.width(), strip));
    update(QRectF(area.left(), area.top(), strip, area.height()));
    update(QRectF(area.right() - strip, area.top(), strip, area.height()));
}

// A guide is drawn across all there is to see: its strip spans the largest surface.
void DesignScene::updateGuide(std::optional<qint64> x, std::optional<qint64> y) {
    const qreal strip = 4 * coarsestViewPixel();
    const qreal far = 4.0 * sceneLimit;
    if (x)
        update(QRectF(qreal(*x) - strip / 2, -far, strip, 2 * far));
    if (y)
        update(QRectF(-far, qreal(*y) - strip / 2, 2 * far, strip));
}

void DesignScene::setGuides(std::optional<qint64> x, std::optional<qint64> y) {
    if (x == guideX && y == guideY)
        return;
    updateGuide(guideX, guideY);
    guideX = x;
    guideY = y;
    updateGuide(guideX, guideY);
}

void DesignScene::setDragFeedback(const std::optional<Rect>& rect) {
    if (feedback)
        updateOutline(*feedback);
    feedback = rect;
    if (feedback)
        updateOutline(*feedback);
}

// Frames and handles keep their size in device pixels whatever the painter's scale.
void DesignScene::drawForeground(QPainter* painter, const QRectF& exposed) {
    covered.clear();
    const qreal handleSize = RectTracker::defaultHandleSize / scaleOf(painter->worldTransform());
    if (showsEditingMarks && !context.passwordPromptActive) {
        drawPadlocks(*painter, exposed);
        drawSelectionFrames(*painter, exposed, handleSize);
    }
    if (feedback)
        RectTracker::drawFeedback(*painter, *feedback, handleSize);
    if (guideX || guideY) {
        QPen guide(QColor(220, 0, 160));
        guide.setCosmetic(true);
        painter->setPen(guide);
        const QRectF area = sceneRect().united(exposed);
        if (guideX)
            painter->drawLine(QPointF(qreal(*guideX), area.top()),
                              QPointF(qreal(*guideX), area.bottom()));
        if (guideY)
            painter->drawLine(QPointF(area.left(), qreal(*guideY)),
                              QPointF(area.right(), qreal(*guideY)));
    }
}

// Only controls of the current screen carry a padlock; those outside the exposed area are
// passed over before their records are read.
void DesignScene::drawPadlocks(QPainter& painter, const QRectF& exposed) const {
    const ScreenSetDocument& document = editor.document;
    for (const ScreenEditor::OnScreen& control : editor.currentScreenControls()) {
        if (!control.locked || !QRectF(toQRect(control.rect)).intersects(exposed))
            continue;
        const ControlRecord& record = document.at(control.position);
        const PreviewHandle* preview = previewOf(document.idAt(control.position));
        if (preview && preview->isVisible())
            PadlockMark::draw(painter, record.rect, 1 / scaleOf(painter.worldTransform()));
    }
}

void DesignScene::drawSelectionFrames(QPainter& painter, const QRectF& exposed,
                                      qreal handleSize) const {
    const std::vector<ControlId>& members = editor.selection().members();
    std::vector<Rect> framed;
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        const PreviewHandle* preview = previewOf(*it);
        const ControlRecord* record = editor.document.find(*it);
        if (!preview || !preview->isVisible() || !record)
            continue;
        const QRectF reach = QRectF(toQRect(record->rect))
                                 .adjusted(-handleSize, -handleSize, handleSize, handleSize);
        if (reach.intersects(exposed))
            framed.push_back(record->rect);
    }
    RectTracker::drawAll(painter, framed, handleSize);
}

void DesignScene::fitToControls() {
    qint64 right = frame.width();
    qint64 bottom = frame.height();
    for (const auto* shown : {&editor.currentScreenControls(), &editor.persistentControls()}) {
        for (const ScreenEditor::OnScreen& control : *shown) {
            const Rect n = control.rect.normalized();
            right = std::max<qint64>(right, n.right);
            bottom = std::max<qint64>(bottom, n.bottom);
        }
    }
    setSceneRect(0, 0, qreal(std::min<qint64>(right, sceneLimit)),
                 qreal(std::min<qint64>(bottom, sceneLimit)));
}

QImage DesignScene::renderArea(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    render(&painter, area, area, Qt::IgnoreAspectRatio);
    return image;
}

} // namespace ovra
