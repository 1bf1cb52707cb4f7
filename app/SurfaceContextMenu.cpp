#include "SurfaceContextMenu.h"

#include "FrameCommands.h"

namespace ovra {

SurfaceContextMenu::SurfaceContextMenu(FrameCommands& commands, QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("surfaceContextMenu"));
    addActions({commands.editCut, commands.editCopy, commands.editPaste, commands.deleteSelection});
    addSeparator();
    addAction(commands.controlProperties);
    addSeparator();
    addActions({commands.lock, commands.unlock});
    addSeparator();
    addActions({commands.bringToFront, commands.sendToBack});
    addSeparator();
    addAction(commands.selectAll);
}

} // namespace ovra
