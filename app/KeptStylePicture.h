#pragma once

#include <QPixmap>

#include <functional>
#include <vector>

class QPainter;
class QRegion;
class QWidget;

namespace ovra {

// What a style paints for a widget, kept as a picture and painted again for as long as what the
// style is told stays the same. Some of the style's panels draw their lines pixel by pixel,
// which the raster engine hands to a pool of threads and waits for: a window shown anew would
// wait for them on every showing.
class KeptStylePicture {
public:
    // Everything the style is told, as numbers.
    using Look = std::vector<qint64>;
    // What every look holds: the widget's size, pixel ratio, style, palette and direction.
    static Look baseLook(const QWidget& widget);
    // Paints `region` of the widget from the picture, drawn first by `draw` with a painter set
    // up as for the widget when `look` is not the one last drawn.
    void paint(QWidget& widget, const QRegion& region, Look look,
               const std::function<void(QPainter&)>& draw);

private:
    QPixmap picture;
    Look pictureLook;
};

} // namespace ovra
