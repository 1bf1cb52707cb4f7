#pragma once

#include "GridSnap.h"

class QSettings;

namespace ovra {

class DesignView;

// 视图 > 显示网格 and 对齐网格: the user's grid, remembered in the settings for every set.
class GridChoice {
public:
    GridChoice(QSettings& settings, DesignView& view);

    const GridSettings& current() const { return grid; }
    void toggleShown();
    void toggleSnaps();

private:
    void apply();

    QSettings& settings;
    DesignView& view;
    GridSettings grid;
};

} // namespace ovra
