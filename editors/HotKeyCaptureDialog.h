#pragma once

#include <QDialog>

class QKeyEvent;

namespace ovra {

class DialogRunner;

// Which modifiers the capture saw go down and not yet come up. It outlives a single capture:
// Ctrl pressed in one capture still counts in the next until its key-up or a captured key
// clears it. The owner of the settings dialogs keeps one and hands it to every capture.
struct HotKeyCaptureState {
    bool ctrlDown = false;
    bool shiftDown = false;
};

// Asks for a key and ends with OK as soon as one is pressed. While it is shown it takes every
// key event of the application before any widget or shortcut sees it, so Enter, Escape, Tab,
// the arrows and Alt combinations are captured like any other key; there is no keyboard way
// to cancel. A modifier alone keeps the capture open.
class HotKeyCaptureDialog : public QDialog {
    Q_OBJECT
public:
    explicit HotKeyCaptureDialog(HotKeyCaptureState& state, QWidget* parent = nullptr);
    ~HotKeyCaptureDialog() override;

    // The hot-key code: virtual-key code plus modifier bits; 0 when nothing was captured.
    qint32 capturedKey = 0;

    // Another program may hand over a finished code instead of a key press.
    void setCapturedKeyFromMessage(qint32 value);

    // Construct, run, read: the code captured, 0 when the window was closed without a key.
    static qint32 capture(DialogRunner& runner, HotKeyCaptureState& state,
                          QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startWatchingKeys();
    void stopWatchingKeys();
    bool filterKeyPress(const QKeyEvent& event);
    void noteKeyRelease(const QKeyEvent& event);

    HotKeyCaptureState& state;
    bool watchingKeys = false;
};

} // namespace ovra
