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

QPoint PaletteWindow::restoredPosition() const {
    const QVariant saved = settings.value(positionKey);
    if (saved.isValid() && titleOnSomeScreen(saved.toPoint()))
        return saved.toPoint();
    return defaultPosition();
}

void PaletteWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible())
        settings.setValue(positionKey, pos());
}

void PaletteWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->spontaneous())
        emit closedByUser();
}

} // namespace ovra
