#include "SurfaceContextMenu.h"

#include "CommandIds.h"
#include "FrameCommands.h"

namespace ovra {

SurfaceContextMenu::SurfaceContextMenu(FrameCommands& commands, QWidget* parent) : QMenu(parent) {
    using namespace Command;
    setObjectName(QStringLiteral("surfaceContextMenu"));
    addActions({commands.action(editCut), commands.action(editCopy), commands.action(editPaste),
                commands.action(deleteSelection)});
    addSeparator();
    addAction(commands.action(controlProperties));
    addSeparator();
    addActions({commands.action(lock), commands.action(unlock)});
    addSeparator();
    addActions({commands.action(bringToFront), commands.action(sendToBack)});
    addSeparator();
    addAction(commands.action(selectAll));
}

} // namespace ovra
