#pragma once

#include <QtGlobal>

namespace ovra {

class DialogRunner;
class IntegerEdit;
class PositionLockFields;

// Takes a settings dialog's number fields in their exchange order. On OK the first number that
// does not parse stops the exchange; the hot-key button goes on past it, so that the edits after
// a typing error are not replaced when the values are put back.
class FieldExchange {
public:
    enum class OnBadNumber { Stop, GoOn };

    FieldExchange(DialogRunner& runner, OnBadNumber rule) : runner(runner), rule(rule) {}

    // False when the exchange must stop here.
    bool number(IntegerEdit& edit, qint32& target);
    bool position(PositionLockFields& fields);
    bool allParsed() const { return parsed; }

private:
    bool carryOn(bool fieldParsed);

    DialogRunner& runner;
    OnBadNumber rule;
    bool parsed = true;
};

} // namespace ovra
