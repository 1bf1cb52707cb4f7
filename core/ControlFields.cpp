#include "ControlFields.h"

#include "ScreenSetJsonFields.h"

namespace ovra {

ControlFields::Value ControlFields::get(const ControlRecord& record, int field) {
    if (field == rect)
        return record.rect;
    if (field == locked)
        return qint32(record.locked ? 1 : 0);
    const JsonField& entry = jsonFields[std::size_t(field)];
    if (entry.text)
        return record.*(entry.text);
    return record.*(entry.integer);
}

void ControlFields::set(ControlRecord& record, int field, const Value& value) {
    if (field == rect) {
        record.rect = std::get<Rect>(value);
    } else if (field == locked) {
        record.locked = std::get<qint32>(value) != 0;
    } else {
        const JsonField& entry = jsonFields[std::size_t(field)];
        if (entry.text)
            record.*(entry.text) = std::get<QByteArray>(value);
        else
            record.*(entry.integer) = std::get<qint32>(value);
    }
}

namespace {

// Compared in place: making both values of every field to compare them would copy each text,
// for every control of a large selection.
bool sameField(const ControlRecord& a, const ControlRecord& b, int field) {
    if (field == ControlFields::rect)
        return a.rect == b.rect;
    if (field == ControlFields::locked)
        return a.locked == b.locked;
    const JsonField& entry = jsonFields[std::size_t(field)];
    if (entry.text)
        return a.*(entry.text) == b.*(entry.text);
    return a.*(entry.integer) == b.*(entry.integer);
}

} // namespace

void ControlFields::diff(quint32 control, const ControlRecord& before, const ControlRecord& after,
                         std::vector<Change>& changes) {
    for (int field = 0; field < count; ++field) {
        if (!sameField(before, after, field))
            changes.push_back({control, field, get(before, field), get(after, field)});
    }
}

} // namespace ovra
