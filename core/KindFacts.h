#pragma once

#include "ControlKind.h"

#include <QtGlobal>

#include <array>

namespace ovra {

// Which record codes the designer draws and edits, and what the checks know of each. The kinds'
// registry fills it in, so that core and the surface need not know the kinds themselves. Any
// other stored code is kept in the file but not shown.
class KindFacts {
public:
    // Codes outside 0 to 63 cannot be added: the file's codes are small.
    void add(qint32 kind, ControlKind::Checks checks);

    // One shift per control: asked for every control of a set.
    bool isKnown(qint32 kind) const {
        return kind >= 0 && kind < maxKinds && ((knownBits >> kind) & 1) != 0;
    }
    // Nothing particular of an unknown kind, which is not drawn. A reference: a copy built
    // piece by piece on the stack and read back whole stalls the full check on every control.
    const ControlKind::Checks& checksOf(qint32 kind) const {
        return isKnown(kind) ? checks[std::size_t(kind)] : unknownKind;
    }

private:
    static constexpr qint32 maxKinds = 64;
    quint64 knownBits = 0;
    std::array<ControlKind::Checks, maxKinds> checks{};
    ControlKind::Checks unknownKind{};
};

} // namespace ovra
