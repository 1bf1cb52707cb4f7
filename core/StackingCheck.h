#pragma once

#include "ControlView.h"
#include "SetFinding.h"

#include <vector>

namespace ovra {

// Controls that an opaque control drawn after them covers entirely, among the controls shown
// together: one screen with the persistent controls. A grid over each screen keeps the
// search near-linear on large sets.
namespace StackingCheck {

void find(ControlView controls, std::vector<SetFinding>& into);

} // namespace StackingCheck

} // namespace ovra
