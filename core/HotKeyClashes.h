#pragma once

#include "ControlView.h"
#include "SetFinding.h"

#include <vector>

namespace ovra {

// Controls that share a hot key and can be on screen together: on the same screen, or one on
// a screen and one among the persistent controls. Sorting keeps this fast on large sets.
namespace HotKeyClashes {

void find(ControlView controls, std::vector<SetFinding>& into);

} // namespace HotKeyClashes

} // namespace ovra
