#include "PasswordDetection.h"

#include <cstring>

namespace ovra {

bool isPasswordRecord(const QByteArray& buttonName, const QByteArray& scriptText) {
    constexpr QByteArrayView marker("OEMCall142");
    // Asked once per record of every load: a fixed-size compare, no library call.
    constexpr char name[4] = {'e', 'q', 'b', 'n'};
    return (buttonName.size() == 4 && std::memcmp(buttonName.constData(), name, 4) == 0) ||
           (scriptText.size() >= marker.size() && scriptText.contains(marker));
}

} // namespace ovra
