#pragma once

#include <QWidget>

class QSettings;

namespace ovra {

class ControlPalette;

// The floating control palette as a tool window owned by the main window: the window manager
// keeps it above its owner, so a click on the surface never buries it. Remembers where the
// user put it.
class PaletteWindow : public QWidget {
    Q_OBJECT
public:
    PaletteWindow(QSettings& settings, QWidget* owner);

    ControlPalette& buttons() { return *palette; }

    static QPoint defaultPosition() { return {400, 90}; }
    // The saved position while some screen still shows its title, else the default one.
    QPoint restoredPosition() const;

signals:
    // Closed from its own title bar.
    void closedByUser();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool titleOnSomeScreen(const QPoint& position) const;

    QSettings& settings;
    QWidget* owner;
    ControlPalette* palette;
    bool mappedAfterOwner = false;
};

} // namespace ovra
