#pragma once

#include "ControlRecord.h"

#include <memory>
#include <vector>

namespace ovra {

// Every control of the open screen set, in file order. Owns its records.
using ControlList = std::vector<std::unique_ptr<ControlRecord>>;

} // namespace ovra
