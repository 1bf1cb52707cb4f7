/*
 * Decides whether two recorded steps may fold together and folds them. Only steps that change
 * nothing but fields, the same control and field pairs in the same order, share a shape.
 */
#include "ControlEdit.h"

namespace ovra {

bool ControlEdit::sameShapeAs(const ControlEdit& other) const {
    // Any removal, insertion or reorder on either side rules folding out.
    if (!removed.empty() || !inserted.empty() || !orderBefore.empty() || !other.removed.empty() ||
        !other.inserted.empty() || !other.orderBefore.empty() ||
        changes.size() != other.changes.size())
        return false;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].control != other.changes[i].control ||
            changes[i].field != other.changes[i].field)
            return false;
    }
    return true;
}

void ControlEdit::absorb(const ControlEdit& later) {
    // Relies on sameShapeAs having held: it reads later.changes at this step's indices.
    for (std::size_t i = 0; i < changes.size(); ++i)
        changes[i].after = later.changes[i].after;
}

} // namespace ovra
