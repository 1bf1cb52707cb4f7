#pragma once

#include "RecordPtr.h"

#include <vector>

namespace ovra {

// Every control of the open screen set, in file order. Owns its records.
using ControlList = std::vector<RecordPtr>;

} // namespace ovra
