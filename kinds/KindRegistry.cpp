#include "KindRegistry.h"

#include <QCoreApplication>

#include <vector>

namespace ovra {
// Each kind's folder defines its entry.
KindEntry droKind();
KindEntry buttonKind();
KindEntry bitmapButtonKind();
KindEntry bitmapPictureKind();
KindEntry joystickKind();
KindEntry labelKind();
KindEntry ledKind();
KindEntry mdiLineKind();
KindEntry gcodeListKind();
KindEntry toolpathKind();
} // namespace ovra

namespace ovra::KindRegistry {

// The palette shows the kinds in this order.
std::span<const KindEntry> entries() {
    static const std::vector<KindEntry> table{
        droKind(),   buttonKind(), bitmapButtonKind(), bitmapPictureKind(), joystickKind(),
        labelKind(), ledKind(),    mdiLineKind(),      gcodeListKind(),     toolpathKind(),
    };
    return table;
}

const KindEntry* forKind(qint32 kind) {
    for (const KindEntry& entry : entries()) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

bool hasPreview(qint32 kind) {
    return forKind(kind) != nullptr;
}

QString caption(const KindEntry& entry) {
    return QCoreApplication::translate("ovra::KindRegistry", entry.paletteCaption);
}

std::optional<QString> outlineText(const ControlRecord& record, const CodePage& codePage) {
    const KindEntry* entry = forKind(record.kind);
    if (!entry)
        return std::nullopt;
    if (entry->outlineText) {
        if (std::optional<QString> own = entry->outlineText(record, codePage))
            return own;
    }
    return caption(*entry);
}

QString hotKeyOwner(const ControlRecord& record, const CodePage& codePage) {
    const KindEntry* entry = forKind(record.kind);
    return entry && entry->hotKeyOwner ? entry->hotKeyOwner(record, codePage) : QString();
}

} // namespace ovra::KindRegistry
