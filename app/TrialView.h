#pragma once

#include "MachineSettings.h"

#include <QGraphicsView>

#include <array>
#include <optional>

class QLineEdit;

namespace ovra {

class ControlRecord;
class ScreenEditor;
class SimulatedMachine;
struct ScreenSetContext;

// The running screen, taking input as the controller does: a click runs a button's function or
// toggles an input LED, a drag on a joystick jogs its two axes, a control's hot key runs it,
// and Enter in an MDI line runs the line. Shows the screen and the persistent controls; edits
// nothing.
class TrialView : public QGraphicsView {
    Q_OBJECT
public:
    TrialView(QGraphicsScene& scene, const ScreenEditor& editor, const ScreenSetContext& context,
              SimulatedMachine& machine, QWidget* parent = nullptr);

    // The editor's screen is shown anew: input and MDI fields follow it.
    void showScreen();
    qint32 shownScreen() const;
    // The control drawn on top at a design pixel, among those shown; null where none is.
    const ControlRecord* controlAt(const QPointF& designPoint) const;
    // Runs what a control does when it is clicked or its hot key is pressed.
    void operate(const ControlRecord& control);
    // The typing fields over the shown MDI lines, in the set's order.
    const std::vector<QLineEdit*>& mdiFields() const { return mdiLines; }
    // The controller's screen, whole.
    QSize sizeHint() const override;

signals:
    // A hot key used by several shown controls ran the first of them.
    void hotKeyShared(qint32 key, int controls);
    // F5 or Escape: the user ends the trial.
    void leaveAsked();
    // A button was pressed whose function was never chosen.
    void buttonWithoutFunction(const QString& caption);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Tells the scene which region is repainted, so that it paints the previews there only.
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<const ControlRecord*> shownControls() const;
    void jogTowards(const QPointF& designPoint);
    void stopJogging();
    void buildMdiFields();
    void placeMdiFields();
    void lookLikeTheMdiLine(QLineEdit& field, const ControlRecord& record) const;
    QString decoded(const QByteArray& bytes) const;

    const ScreenEditor& editor;
    const ScreenSetContext& context;
    SimulatedMachine& machine;
    // The joystick being dragged: its centre in design pixels.
    std::optional<QPointF> joystickCentre;
    std::array<int, 2> jogging{}; // X and Y: -1, 0 or 1
    std::vector<QLineEdit*> mdiLines;
    std::vector<const ControlRecord*> mdiRecords;
};

} // namespace ovra
