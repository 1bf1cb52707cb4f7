#pragma once

#include <QMenu>

namespace ovra {

class FrameCommands;

// The menu of a right click on the surface or a control: the 编辑 commands, 属性…, lock and
// unlock, stacking order and 全选. Its items are the window's own commands.
class SurfaceContextMenu : public QMenu {
    Q_OBJECT
public:
    SurfaceContextMenu(FrameCommands& commands, QWidget* parent);
};

} // namespace ovra
