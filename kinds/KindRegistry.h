#pragma once

#include "KindEntry.h"

#include <span>

namespace ovra::KindRegistry {

// The ten kinds, in the palette's order.
std::span<const KindEntry> entries();
const KindEntry* forKind(qint32 kind);
const KindEntry* forPaletteCommand(int commandId);

} // namespace ovra::KindRegistry
