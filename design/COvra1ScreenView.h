#pragma once

#include <QGraphicsView>

namespace ovra {

class ControlSet;
class DesignScene;
class PreviewProvider;

// The design surface: shows one screen with the persistent controls, places controls from
// the palette and routes mouse and keys on controls to the control set.
class COvra1ScreenView : public QGraphicsView {
    Q_OBJECT
public:
    COvra1ScreenView(ControlSet& controls, DesignScene& scene, PreviewProvider& previews,
                     QWidget* parent = nullptr);
    ~COvra1ScreenView() override;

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
    // Places the armed control with its top-left corner at `point`; false when none is armed.
    bool placeAt(const QPoint& point);

signals:
    void captionChanged(const QString& caption);
    // Every editing action reports itself before it acts, whether or not anything changes.
    void documentModified();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ControlSet& controls;
    PreviewProvider& previews;
    DesignScene& scene;
    int pendingPlacement = 0;
    int armedKind = 0;
};

} // namespace ovra
