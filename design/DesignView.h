#pragma once

#include "Rect.h"

#include <QGraphicsView>

#include <functional>

namespace ovra {

class ControlRecord;
class ControlSet;
class DesignScene;
class DialogRunner;
class PreviewProvider;

// The design surface: shows one screen with the persistent controls, places controls from
// the palette and routes mouse, keys and commands on controls to the control set. Drags run
// as state between mouse events, never as a loop of their own.
class DesignView : public QGraphicsView {
    Q_OBJECT
public:
    DesignView(ControlSet& controls, DesignScene& scene, PreviewProvider& previews,
               DialogRunner& runner, QWidget* parent = nullptr);
    ~DesignView() override;

    static QString captionFor(qint32 screen);

    DesignScene& designScene() { return scene; }
    ControlSet& controlSet() { return controls; }
    int placementPending() const { return pendingPlacement; }
    int placementKind() const { return armedKind; }

    // Before a screen set is read: every control goes, the clipboard stays.
    void resetSurface();
    // After a screen set is read: a preview for every record, then screen 1.
    void rebuildPreviews();
    void showScreen(qint32 screen);
    void refreshPage();
    // A palette command: the next left click places a control of that kind.
    void armPlacement(int commandId);
    // Places the armed control with its top-left corner at the scene `point`; false when none
    // is armed.
    bool placeAt(const QPoint& point);
    // The 5-pixel handles in scene units at the view's current scale.
    qreal sceneHandleSize() const;

    // Commands on the selection; those that can change controls report the document modified.
    void unlockCommand();
    void lockCommand();
    void retrieveCommand();
    // `selectionOnly`: the operation changes nothing but the selected controls' fields.
    void arrangeCommand(const QString& name, void (ControlSet::*operation)(), bool selectionOnly);
    void copyCommand();
    void cutCommand();
    void pasteCommand(bool offset);
    // Runs an edit of the controls and records what it changed as one undo step named `name`;
    // false when it changed nothing. Arrow-key steps of one burst fold into one.
    bool recorded(const QString& name, const std::function<void()>& edit, bool nudge = false);
    // The same for an edit that changes only the given controls' fields.
    bool recordedOn(const std::vector<ControlRecord*>& members, const QString& name,
                    const std::function<void()>& edit, bool nudge = false);

signals:
    void captionChanged(const QString& caption);
    // An edit was made and recorded as an undo step; clicks and cancelled drags make none.
    void documentModified();
    // The selection, clipboard or lock state may have changed: commands update their state.
    void surfaceChanged();
    // A double click asks for the settings of the control under the scene point.
    void propertiesRequested(const QPointF& point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Drag { None, Group, Resize, RubberBand };

    // Where the mouse is on the scene, whatever the view's scale and scrolling.
    QPointF scenePointOf(const QMouseEvent* event) const;
    void startClick(const QPointF& point, Qt::KeyboardModifiers modifiers);
    Rect draggedRect(const QPointF& point) const;
    void finishDrag(const QPointF& point);
    void cancelDrag();
    void showCursorAt(const QPointF& point);
    void report(int count, const char* text, const char* caption);
    bool reportRecorded(bool changed);
    void countedCommand(const QString& step, int (ControlSet::*operation)(), const char* text,
                        const char* caption);

    ControlSet& controls;
    PreviewProvider& previews;
    DialogRunner& runner;
    DesignScene& scene;
    int pendingPlacement = 0;
    int armedKind = 0;
    Drag drag = Drag::None;
    QPointF dragOrigin;
    Rect dragStart;
    ControlRecord* resizing = nullptr;
    int resizeHandle = -1;
};

} // namespace ovra
