#pragma once

#include <QPushButton>

#include <memory>
#include <optional>

class QMimeData;

namespace ovra {

struct KindEntry;

// A palette button: a click arms the placement of its kind, and a drag past the system's drag
// distance carries the kind to the surface to be dropped where it goes.
class PaletteButton : public QPushButton {
    Q_OBJECT
public:
    PaletteButton(const QString& caption, const KindEntry& kind, QWidget* parent);

    const KindEntry& entry() const { return placed; }
    qint32 kind() const;
    // What a drag of this button carries.
    std::unique_ptr<QMimeData> dragData() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startDrag();

    const KindEntry& placed;
    std::optional<QPoint> pressedAt;
};

} // namespace ovra
