#include "SplashWindow.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

namespace ovra {

SplashWindow::SplashWindow(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture(QStringLiteral(":/images/splash.png")) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(picture.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &SplashWindow::finish);
    timer.start(showMilliseconds);
    qApp->installEventFilter(this);
}

SplashWindow::~SplashWindow() {
    qApp->removeEventFilter(this);
}

bool SplashWindow::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        finish();
        return true; // the key or click that closes the splash does nothing else
    default:
        return false;
    }
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

void SplashWindow::finish() {
    if (done)
        return;
    done = true;
    qApp->removeEventFilter(this);
    timer.stop();
    emit finished();
    close();
}

} // namespace ovra
