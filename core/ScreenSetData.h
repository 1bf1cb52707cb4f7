#pragma once

#include "ControlList.h"
#include "ScreenColours.h"

#include <QByteArray>

#include <optional>

namespace ovra {

// What one screen-set file holds once read.
struct ScreenSetData {
    ControlList records;
    ScreenColours colours;
    // The script text of the first password record, when the set is protected.
    std::optional<QByteArray> password;
};

} // namespace ovra
