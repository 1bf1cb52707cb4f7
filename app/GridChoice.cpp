#include "GridChoice.h"

#include "DesignView.h"

#include <QSettings>

namespace ovra {

namespace {
const QString shownKey = QStringLiteral("Grid/shown");
const QString snapsKey = QStringLiteral("Grid/snaps");
const QString guidesKey = QStringLiteral("Grid/guides");
const QString spacingKey = QStringLiteral("Grid/spacing");
} // namespace

GridChoice::GridChoice(QSettings& settings, DesignView& view) : settings(settings), view(view) {
    grid.shown = settings.value(shownKey, false).toBool();
    grid.snaps = settings.value(snapsKey, false).toBool();
    grid.guides = settings.value(guidesKey, false).toBool();
    const int spacing = settings.value(spacingKey, grid.spacing).toInt();
    grid.spacing = spacing >= 2 && spacing <= 200 ? spacing : GridSettings().spacing;
    view.setGrid(grid);
}

void GridChoice::toggleShown() {
    grid.shown = !grid.shown;
    apply();
}

void GridChoice::toggleSnaps() {
    grid.snaps = !grid.snaps;
    apply();
}

void GridChoice::toggleGuides() {
    grid.guides = !grid.guides;
    apply();
}

void GridChoice::apply() {
    view.setGrid(grid);
    settings.setValue(shownKey, grid.shown);
    settings.setValue(snapsKey, grid.snaps);
    settings.setValue(guidesKey, grid.guides);
    settings.setValue(spacingKey, grid.spacing);
    settings.sync();
}

} // namespace ovra
