#include "PasswordDetection.h"

namespace ovra {

bool isPasswordRecord(const QByteArray& buttonName, const QByteArray& scriptText) {
    constexpr QByteArrayView marker("OEMCall142");
    return buttonName == QByteArrayView("eqbn") ||
           (scriptText.size() >= marker.size() && scriptText.contains(marker));
}

} // namespace ovra
