#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QSettings;

namespace ovra {

class ControlPalette;

// The floating control palette as a tool window owned by the main window: the window manager
// keeps it above its owner, so a click on the surface never buries it. Remembers where the
// user put it; until then it goes where its owner finds room for it.
class PaletteWindow : public QWidget {
    Q_OBJECT
public:
    PaletteWindow(QSettings& settings, QWidget* owner);

    ControlPalette& buttons() { return *palette; }

    static QPoint defaultPosition() { return {400, 90}; }
    // The saved position while some screen still shows its title, else the default one.
    QPoint restoredPosition() const;
    bool hasSavedPosition() const;

    // Finds a place for a palette frame of the given size while the user has chosen none;
    // asked when the palette is shown and once its owner has its final place on the desktop.
    using PlaceFinder = std::function<std::optional<QPoint>(const QSize& frame)>;
    void setFirstPlaceFinder(PlaceFinder finder);

signals:
    // Closed from its own title bar.
    void closedByUser();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool titleOnSomeScreen(const QPoint& position) const;
    void placeFirstTime();
    QSize expectedFrameSize() const;

    QSettings& settings;
    QWidget* owner;
    ControlPalette* palette;
    bool mappedAfterOwner = false;
    PlaceFinder firstPlaceFinder;
    // Where the palette was put for the user, who has not moved it since; such a place is
    // found anew each start rather than saved.
    std::optional<QPoint> foundPlace;
};

} // namespace ovra
