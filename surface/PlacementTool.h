#pragma once

#include "PlacementRequest.h"

#include <QCoreApplication>
#include <QPoint>

#include <functional>
#include <optional>

class QMimeData;

namespace ovra {

class DesignScene;
class ScreenEditor;

// Places controls from the palette: a button arms a kind and the next click places it, or a
// button dragged onto the surface places its kind where it lands. Each control is one undo
// step. Knows no widgets; the view turns clicks and drops into design pixels.
class PlacementTool {
    Q_DECLARE_TR_FUNCTIONS(ovra::PlacementTool)
public:
    PlacementTool(ScreenEditor& editor, DesignScene& scene);

    // Armed by the palette, then placed by one click on the surface until armed again.
    enum class State { None, Armed, Placed };
    State state() const { return current; }
    int armedKind() const { return armed ? armed->placementKind : 0; }

    void arm(const PlacementRequest& placement);
    void disarm();
    // Places the armed control with its top-left corner on `pixel`, on the grid of
    // `snapSpacing` when given; false when none is armed.
    bool placeArmedAt(const QPoint& pixel, std::optional<int> snapSpacing);
    void place(const PlacementRequest& placement, const QPoint& pixel,
               std::optional<int> snapSpacing);

    // How a kind dragged from the palette is placed; kinds it does not know are refused.
    using Lookup = std::function<std::optional<PlacementRequest>(qint32 kind)>;
    void setLookup(Lookup chosen) { lookup = std::move(chosen); }
    std::optional<PlacementRequest> forDropped(const QMimeData* data) const;

private:
    ScreenEditor& editor;
    DesignScene& scene;
    State current = State::None;
    std::optional<PlacementRequest> armed;
    Lookup lookup;
};

} // namespace ovra
