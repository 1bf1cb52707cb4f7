#pragma once

#include "ControlEdit.h"
#include "ControlFields.h"
#include "PropertyRow.h"

#include <optional>
#include <vector>

namespace ovra {

class ScreenSetDocument;

// What the property panel shows for a selection: the rows every selected control has, and for
// each row the value they share. Reads and writes values; knows no widgets.
namespace SelectionProperties {

// Position, size and lock, which every kind has.
PropertyRows commonRows();
// The kind rows that every selected control has (by their shared key, in the order of the
// first control's kind), then the common rows; none for an empty selection or an unknown kind.
PropertyRows sharedRows(const ScreenSetDocument& document, const std::vector<ControlId>& ids);

ControlFields::Value valueOf(const ControlRecord& record, const PropertyRow& row);
// Position rows change one part of the rectangle and keep the others.
void setValue(ControlRecord& record, const PropertyRow& row, const ControlFields::Value& value);
// The value all the controls hold; nothing when they differ or none is given.
std::optional<ControlFields::Value> commonValue(const ScreenSetDocument& document,
                                                const std::vector<ControlId>& ids,
                                                const PropertyRow& row);

} // namespace SelectionProperties

} // namespace ovra
