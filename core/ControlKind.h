#pragma once

#include <QtGlobal>

#include <optional>

namespace ovra {

// Record kind codes as the file stores them. 0 and 2 are never produced by the designer.
namespace ControlKind {
constexpr qint32 None = 0;
constexpr qint32 Dro = 1;
constexpr qint32 BitmapPicture = 3;
constexpr qint32 Button = 4;
constexpr qint32 Joystick = 5;
constexpr qint32 Led = 6;
constexpr qint32 Label = 7;
constexpr qint32 BitmapButton = 8;
constexpr qint32 MdiLine = 9;
constexpr qint32 GcodeList = 10;
constexpr qint32 Toolpath = 11;

// What the set checks need to know about a kind. The designer asks the kinds' registry, whose
// entries carry the same facts; core cannot see that registry, so it keeps this table.
struct Checks {
    // The stored function index at which the kind's dialog offers the OEM code.
    std::optional<qint32> oemFunction = std::nullopt;
    // Pressed or typed into on a touch screen, so too small a control is hard to hit.
    bool touchTarget = false;
    // Paints its whole rectangle, so a control wholly under it cannot be seen.
    bool opaque = false;

    friend bool operator==(const Checks&, const Checks&) = default;
};

struct Known {
    qint32 kind;
    Checks checks;
};

// The ten kinds the designer draws and edits; any other stored code is kept but not shown.
// Labels and bitmap buttons without a picture draw only their text: what lies under them shows.
inline constexpr Known known[] = {
    {Dro, {12, true, true}},
    {BitmapPicture, {std::nullopt, false, true}},
    {Button, {32, true, true}},
    {Joystick, {std::nullopt, false, true}},
    {Led, {56, false, true}},
    {Label, {std::nullopt, false, false}},
    {BitmapButton, {32, true, false}},
    {MdiLine, {std::nullopt, true, true}},
    {GcodeList, {std::nullopt, false, true}},
    {Toolpath, {std::nullopt, false, true}},
};

constexpr const Known* find(qint32 kind) {
    for (const Known& entry : known) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

namespace detail {
// One bit per known code below 64, so the test per control is one shift.
constexpr quint64 knownBits() {
    quint64 bits = 0;
    for (const Known& entry : known)
        bits |= quint64(1) << entry.kind;
    return bits;
}
static_assert([] {
    for (const Known& entry : known) {
        if (entry.kind < 0 || entry.kind >= 64)
            return false;
    }
    return true;
}());
} // namespace detail

constexpr bool hasPreview(qint32 kind) {
    return kind >= 0 && kind < 64 && ((detail::knownBits() >> kind) & 1) != 0;
}

// What the checks know of the kind; nothing particular of an unknown one, which is not drawn.
constexpr Checks checksOf(qint32 kind) {
    const Known* entry = find(kind);
    return entry ? entry->checks : Checks{};
}

} // namespace ControlKind

} // namespace ovra
