#include "FieldExchange.h"

#include "IntegerEdit.h"
#include "PositionLockFields.h"

namespace ovra {

bool FieldExchange::number(IntegerEdit& edit, qint32& target) {
    const std::optional<qint32> value = edit.takeValue(runner);
    if (value)
        target = *value;
    return carryOn(value.has_value());
}

bool FieldExchange::position(PositionLockFields& fields) {
    return carryOn(fields.takeValuesFromControls(runner));
}

bool FieldExchange::carryOn(bool fieldParsed) {
    parsed = parsed && fieldParsed;
    return fieldParsed || rule == OnBadNumber::GoOn;
}

} // namespace ovra
