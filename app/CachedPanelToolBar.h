#pragma once

#include <QPalette>
#include <QPixmap>
#include <QToolBar>

namespace ovra {

// A tool bar that keeps what the style paints for it, its panel and handle, in a picture and
// paints that picture again for as long as nothing the style is told has changed. The style's
// panel draws its lines pixel by pixel, which the raster engine hands to a pool of threads: a
// window shown again would wait for them on every entry. The buttons on the bar are widgets of
// their own and paint as before.
class CachedPanelToolBar : public QToolBar {
    Q_OBJECT
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the style is told when it paints the bar.
    struct Look {
        QSize size;
        qreal pixelRatio = 0;
        const QStyle* style = nullptr;
        qint64 palette = 0;
        int state = 0;
        int direction = 0;
        int area = 0;
        int line = 0;
        int withinLine = 0;
        int features = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        bool operator==(const Look&) const = default;
    };
    Look lookNow() const;
    bool paintsOnlyThePanel() const;
    void paintPanel(const Look& look);

    QPixmap panel;
    Look panelLook;
};

} // namespace ovra
