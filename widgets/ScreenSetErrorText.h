#pragma once

#include "ScreenSetError.h"

#include <QString>

namespace ovra {

// What the user is told when a screen set cannot be read or written: the framework's texts,
// with the reason and the file where there is one.
QString screenSetErrorText(const ScreenSetError& error);

} // namespace ovra
