#pragma once

#include "ControlEdit.h"
#include "ControlList.h"
#include "EdgeIndex.h"
#include "FindingMarks.h"
#include "GridSnap.h"
#include "PlacementRequest.h"
#include "PlacementTool.h"
#include "Rect.h"
#include "RectTracker.h"
#include "ScreenColours.h"

#include <QGraphicsView>

#include <functional>
#include <optional>

namespace ovra {

class DesignScene;
class ScreenEditor;

// The design surface: shows one screen with the persistent controls, places controls from
// the palette and routes mouse, keys and commands on controls to the control set. Drags run
// as state between mouse events, never as a loop of their own.
class DesignView : public QGraphicsView {
    Q_OBJECT
public:
    DesignView(ScreenEditor& editor, DesignScene& scene, QWidget* parent = nullptr);
    ~DesignView() override;

    static QString captionFor(qint32 screen);

    DesignScene& designScene() { return scene; }
    ScreenEditor& screenEditor() { return editor; }
    // Armed by the palette, then placed by one click on the surface until armed again.
    using Placement = PlacementTool::State;
    Placement placementPending() const { return placement.state(); }
    int placementKind() const { return placement.armedKind(); }

    // Fresh previews of every control, as after a change of code page.
    void rebuildPreviews();
    // Shows the screen afresh, nothing selected, even when it is already the one shown.
    void showScreen(qint32 screen);
    void refreshPage();
    // A palette button: the next left click places a control of that kind.
    void armPlacement(const PlacementRequest& request) { placement.arm(request); }
    // Places the armed control with its top-left corner at the scene `point`; false when none
    // is armed.
    bool placeAt(const QPoint& point);
    // How a kind dragged from the palette is placed; kinds it does not know are refused.
    void setPlacementLookup(PlacementTool::Lookup lookup) {
        placement.setLookup(std::move(lookup));
    }
    // The 5-pixel handles in scene units at the view's current scale.
    qreal sceneHandleSize() const;

    // The grid drawn and snapped to; Alt held during a drag or a placement suspends snapping.
    void setGrid(const GridSettings& settings);

    // View pixels per design pixel, from 25% to 800%.
    qreal zoom() const { return zoomFactor; }
    FindingMarks& findingMarks() { return marks; }
    // New marks of the set checks; only shown controls whose mark changed repaint.
    void showFindingMarks(const FindingMarks::Worst& worst);
    // Zooms keeping the scene point under `anchor` (viewport pixels) where it is.
    void zoomTo(qreal factor, const QPointF& anchor);
    // One level up or down around the mouse when it is over the surface, else the middle.
    void zoomIn();
    void zoomOut();
    void resetZoom();

    // Commands on the selection, each one undo step named `name` when it changes anything.
    void unlockCommand();
    void lockCommand();
    void retrieveCommand();
    // Runs an editor command; the scene repaints what it changed.
    void editCommand(const std::function<void()>& command);
    void copyCommand();
    void cutCommand();
    void pasteCommand(bool offset);

signals:
    void captionChanged(const QString& caption);
    // A double click asks for the settings of the control under the scene point.
    void propertiesRequested(const QPointF& point);
    void zoomChanged(qreal zoom);
    // The right mouse button asks for the context menu at a scene point.
    void contextMenuRequested(const QPoint& globalPosition, const QPointF& scenePoint);
    // A command tells how many controls it changed.
    void countReported(const QString& text, const QString& caption);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A palette button dropped on the surface places its kind where it lands.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab and Shift+Tab walk the controls of the screen instead of the window's widgets.
    bool focusNextPrevChild(bool next) override;
    // The scene's own foreground, then the marks of the set checks.
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    // Tells the scene which region is repainted, so that it paints the previews there only.
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Drag { None, Group, Resize, RubberBand };

    void followEditingState();

    // Where the mouse is on the scene, whatever the view's scale and scrolling.
    QPointF scenePointOf(const QMouseEvent* event) const;
    QPointF scenePointAt(const QPoint& pixel) const;
    // The grid a placement lands on now, if any.
    std::optional<int> snapSpacing() const;
    // What a drag from the palette would place here; none when it is not one we take.
    std::optional<PlacementRequest> droppedPlacement(const QDropEvent& event) const;
    void acceptPlacementDrag(QDragMoveEvent& event) const;
    void startClick(const QPointF& point, Qt::KeyboardModifiers modifiers);
    Rect draggedRect(const QPointF& point) const;
    void finishDrag(const QPointF& point);
    void cancelDrag();
    void showCursorAt(const QPointF& point);
    QPointF zoomAnchor() const;
    bool snapping() const { return grid.snaps && !snapSuspended; }
    // The lines a group drag can line up with: the other controls of the screen and the frame.
    void buildGuides();
    // A group drag's rectangle moved onto the nearest guide within 5 view pixels; the scene
    // shows the guides it touches.
    Rect guided(const Rect& moved);
    // Shift+arrow moves by the grid spacing, Ctrl+arrow resizes by a pixel.
    void arrowKey(qint64 dx, qint64 dy, Qt::KeyboardModifiers modifiers);
    void report(int count, const char* text, const char* caption);
    void countedCommand(const QString& step, int (ScreenEditor::*operation)(const QString&),
                        const char* text, const char* caption);

    ScreenEditor& editor;
    FindingMarks marks;
    DesignScene& scene;
    qreal zoomFactor = 1;
    GridSettings grid;
    EdgeIndex guideIndex;
    bool snapSuspended = false;
    PlacementTool placement{editor, scene};
    Drag drag = Drag::None;
    QPointF dragOrigin;
    Rect dragStart;
    ControlId resizing = 0;
    RectTracker::Hit resizeHandle = RectTracker::Hit::Nothing;
};

} // namespace ovra
