#include "PreviewFactory.h"

#include "DesignScene.h"
#include "KindRegistry.h"
#include "PreviewItem.h"

namespace ovra {

PreviewFactory::PreviewFactory(DesignScene& scene, const ScreenSetContext& context,
                               const ScreenColours& colours)
    : shownIn(scene.previewIndex()), shared(context, colours) {}

std::unique_ptr<PreviewHandle> PreviewFactory::createPreview(const ControlRecord& record,
                                                             bool withBorder) {
    const KindEntry* entry = KindRegistry::forKind(record.kind);
    if (!entry)
        return nullptr;
    std::unique_ptr<PreviewItem> item = entry->makePreview(record, shared, withBorder);
    item->placeIn(shownIn);
    return item;
}

// Every preview of this factory is an item of the kind the table made it with.
void PreviewFactory::applyStoredProperties(const ControlRecord& record, PreviewHandle& preview) {
    const KindEntry* entry = KindRegistry::forKind(record.kind);
    auto* item = dynamic_cast<PreviewItem*>(&preview);
    if (entry && item)
        entry->applyStored(record, *item, shared);
}

} // namespace ovra
