/*
 * Draws one screen of a loaded set into an image without an editor window. The records are moved
 * into a temporary control set, previews are built on a scene for them, and the screen is chosen
 * and drawn. The records are then moved back into data.
 */
#include "ScreenRenderer.h"

#include "ControlSet.h"
#include "DesignScene.h"
#include "PreviewFactory.h"
#include "ScreenSetContext.h"

namespace ovra {

QImage ScreenRenderer::render(ScreenSetData& data, ScreenSetContext& context, qint32 screen,
                              const QSize& size) {
    ControlSet controls;
    // A move, not a copy: data holds no records until they are moved back at the end.
    controls.controlList = std::move(data.records);
    // context.colours takes the set's colours and keeps them after the call returns.
    context.colours = data.colours;
    QImage image;
    {
        DesignScene scene(controls, context);
        PreviewFactory previews(scene, context);
        controls.rebuildPreviews(previews);
        controls.currentScreen = screen;
        controls.applyPageVisibility();
        image = scene.renderArea(size);
        // The previews are items of this scene: they go before it does.
        controls.dropPreviews();
    }
    data.records = std::move(controls.controlList);
    return image;
}

} // namespace ovra
