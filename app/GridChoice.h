#pragma once

#include "GridSnap.h"

class QSettings;

namespace ovra {

class DesignView;

// 视图 > 显示网格, 对齐网格 and 对齐参考线: the user's grid and guides, remembered in the settings
// for every set.
class GridChoice {
public:
    GridChoice(QSettings& settings, DesignView& view);

    const GridSettings& current() const { return grid; }
    void toggleShown();
    void toggleSnaps();
    void toggleGuides();

private:
    void apply();

    QSettings& settings;
    DesignView& view;
    GridSettings grid;
};

} // namespace ovra
