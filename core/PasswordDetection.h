#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>

namespace ovra {

// A record locks its screen set when its button name is exactly "eqbn" (byte-wise, case
// sensitive) or its script text contains "OEMCall142"; its script text is then the password.
// Inline: asked once per record of every load, and most records fail the first compare.
inline bool isPasswordRecord(const QByteArray& buttonName, const QByteArray& scriptText) {
    constexpr QByteArrayView marker("OEMCall142");
    constexpr char name[4] = {'e', 'q', 'b', 'n'};
    return (buttonName.size() == 4 && std::memcmp(buttonName.constData(), name, 4) == 0) ||
           (scriptText.size() >= marker.size() && scriptText.contains(marker));
}

} // namespace ovra
