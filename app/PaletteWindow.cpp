#include "PaletteWindow.h"

#include "ControlPalette.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

namespace ovra {

namespace {
const QString positionKey = QStringLiteral("Palette/position");
constexpr int titleHeight = 16;
// Room for a title bar that the window manager has not drawn yet.
constexpr int expectedTitleBar = 32;
} // namespace

PaletteWindow::PaletteWindow(QSettings& settings, QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      settings(settings), owner(owner), palette(new ControlPalette(this)) {
    setObjectName(QStringLiteral("controlPalette"));
    setWindowTitle(tr("Ovra3控制栏"));
    // Showing the palette must not take the keyboard from the surface.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(palette);
    setFixedSize(palette->size());
    move(restoredPosition());
    owner->installEventFilter(this);
}

// Shown with its owner, the palette is mapped before the window manager manages the owner,
// and the manager then ignores whose palette it is and lets the owner cover it. Once the owner
// is active it is managed: mapping the palette again makes the manager keep it above.
bool PaletteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner && event->type() == QEvent::WindowActivate && !mappedAfterOwner &&
        isVisible()) {
        mappedAfterOwner = true;
        placeFirstTime(); // the owner has its place and size on the desktop by now
        hide();
        show();
    }
    return QWidget::eventFilter(watched, event);
}

bool PaletteWindow::titleOnSomeScreen(const QPoint& position) const {
    const QPoint title = position + QPoint(width() / 2, titleHeight / 2);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().contains(title))
            return true;
    }
    return false;
}

bool PaletteWindow::hasSavedPosition() const {
    const QVariant saved = settings.value(positionKey);
    return saved.isValid() && titleOnSomeScreen(saved.toPoint());
}

QPoint PaletteWindow::restoredPosition() const {
    return hasSavedPosition() ? settings.value(positionKey).toPoint() : defaultPosition();
}

void PaletteWindow::setFirstPlaceFinder(PlaceFinder finder) {
    firstPlaceFinder = std::move(finder);
}

void PaletteWindow::placeFirstTime() {
    if (!firstPlaceFinder || (!foundPlace && hasSavedPosition()))
        return;
    if (const std::optional<QPoint> place = firstPlaceFinder(expectedFrameSize())) {
        foundPlace = *place;
        move(*place);
    }
}

QSize PaletteWindow::expectedFrameSize() const {
    const QSize frame = frameGeometry().size();
    return frame != size() ? frame : size() + QSize(0, expectedTitleBar);
}

void PaletteWindow::showEvent(QShowEvent* event) {
    placeFirstTime();
    QWidget::showEvent(event);
}

// Only a place the user chose is remembered.
void PaletteWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!isVisible() || pos() == foundPlace)
        return;
    foundPlace.reset();
    settings.setValue(positionKey, pos());
}

void PaletteWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->spontaneous())
        emit closedByUser();
}

} // namespace ovra
