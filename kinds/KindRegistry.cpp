#include "KindRegistry.h"

#include <QCoreApplication>

#include <array>

namespace ovra::KindRegistry {

std::span<const KindEntry> entries() {
    static const std::array<KindEntry, 10> table{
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

QString caption(const KindEntry& entry) {
    return QCoreApplication::translate("ovra::KindRegistry", entry.paletteCaption);
}

const KindEntry* forPaletteCommand(int commandId) {
    for (const KindEntry& entry : entries()) {
        if (entry.paletteCommand == commandId)
            return &entry;
    }
    return nullptr;
}

} // namespace ovra::KindRegistry
