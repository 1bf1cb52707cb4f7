#include "PlacementTool.h"

#include "DesignScene.h"
#include "GridSnap.h"
#include "KindMimeData.h"
#include "ScreenEditor.h"

namespace ovra {

PlacementTool::PlacementTool(ScreenEditor& editor, DesignScene& scene)
    : editor(editor), scene(scene) {}

void PlacementTool::arm(const PlacementRequest& placement) {
    current = State::Armed;
    armed = placement;
}

void PlacementTool::disarm() {
    current = State::None;
    armed.reset();
}

bool PlacementTool::placeArmedAt(const QPoint& pixel, std::optional<int> snapSpacing) {
    if (current != State::Armed)
        return false;
    if (!armed)
        return true; // nothing to place: stays armed
    place(*armed, pixel, snapSpacing);
    current = State::Placed;
    return true;
}

void PlacementTool::place(const PlacementRequest& placement, const QPoint& pixel,
                          std::optional<int> snapSpacing) {
    ControlRecord record;
    record.kind = placement.kind;
    const qint64 left = snapSpacing ? GridSnap::nearest(pixel.x(), *snapSpacing) : pixel.x();
    const qint64 top = snapSpacing ? GridSnap::nearest(pixel.y(), *snapSpacing) : pixel.y();
    record.rect =
        Rect::fromSize(clampToInt32(left), clampToInt32(top), placement.width, placement.height);
    record.screenNumber = editor.currentScreen();
    applyKindDefaults(record);
    ScreenSetDocument& document = editor.document;
    const ControlId id = document.newId();
    scene.markPlaced(id, placement.withBorder);
    document.appendControls(tr("放置控件"), {{id, std::move(record)}});
}

std::optional<PlacementRequest> PlacementTool::forDropped(const QMimeData* data) const {
    if (!lookup || !data)
        return std::nullopt;
    const std::optional<qint32> kind = KindMimeData::kindOf(*data);
    if (!kind)
        return std::nullopt;
    return lookup(*kind);
}

} // namespace ovra
