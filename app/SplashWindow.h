#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace ovra {

// The start-up picture: shown centred for 750 ms; the first key press or mouse click anywhere
// in the application closes it and does nothing else.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int showMilliseconds = 750;

    explicit SplashWindow(QWidget* owner = nullptr);
    ~SplashWindow() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void finish();

    QImage picture;
    QTimer timer;
    bool done = false;
};

} // namespace ovra
