#pragma once

#include <QByteArray>

namespace ovra {

// A record locks its screen set when its button name is exactly "eqbn" (byte-wise, case
// sensitive) or its script text contains "OEMCall142"; its script text is then the password.
bool isPasswordRecord(const QByteArray& buttonName, const QByteArray& scriptText);

} // namespace ovra
