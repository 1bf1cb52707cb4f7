#include "PreviewFactory.h"

#include "KindRegistry.h"
#include "PreviewItem.h"

#include <QGraphicsScene>

namespace ovra {

PreviewFactory::PreviewFactory(QGraphicsScene& scene, const ScreenSetContext& context,
                               const ScreenColours& colours)
    : scene(scene), shared(context, colours) {}

std::unique_ptr<PreviewHandle> PreviewFactory::createPreview(const ControlRecord& record,
                                                             bool withBorder) {
    const KindEntry* entry = KindRegistry::forKind(record.kind);
    if (!entry)
        return nullptr;
    std::unique_ptr<PreviewItem> item = entry->makePreview(record, shared, withBorder);
    scene.addItem(item.get());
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
