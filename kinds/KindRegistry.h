#pragma once

#include "KindEntry.h"

#include <span>

namespace ovra::KindRegistry {

// The ten kinds, in the palette's order.
std::span<const KindEntry> entries();
const KindEntry* forKind(qint32 kind);
const KindEntry* forPaletteCommand(int commandId);
// The kind's name on the palette, in the language of the interface.
QString caption(const KindEntry& entry);

} // namespace ovra::KindRegistry
