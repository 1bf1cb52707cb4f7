/*
 * Tells whether a record's button name or script text marks it as the set's password record.
 */
#include "PasswordDetection.h"

namespace ovra {

bool isPasswordRecord(const QByteArray& buttonName, const QByteArray& scriptText) {
    return buttonName == QByteArrayView("eqbn") || scriptText.contains("OEMCall142");
}

} // namespace ovra
