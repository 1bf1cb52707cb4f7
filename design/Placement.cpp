/*
 * Two fixed tables with linear lookups that return the first match. placementRows ties a palette
 * command to what it places: a placement kind, a factory code, a default size and a border flag.
 * DesignView arms by command id and places by placement kind, so both lookups read the same rows.
 * kindCodes pairs stored record kinds with factory codes in both directions; a miss gives nullopt
 * or 0.
 */
#include "Placement.h"

#include "ControlKind.h"

#include <array>

namespace ovra {

namespace {

// For example, command 1000 arms placement kind 1 and places a 200 by 40 control from factory code
// 6 with no border.
constexpr std::array<PlacementRow, 10> placementRows{{
    {1000, 1, 6, 200, 40, false},
    {1001, 2, 2, 60, 20, false},
    {1002, 3, 1, 50, 50, false},
    {1053, 4, 7, 60, 20, false},
    {1057, 5, 8, 80, 80, false},
    {1058, 6, 9, 70, 20, false},
    {1061, 7, 10, 16, 16, false},
    {1120, 8, 11, 370, 25, false},
    {1123, 9, 12, 400, 300, true},
    {1130, 10, 13, 400, 300, true},
}};

struct KindCode {
    qint32 kind;
    int factoryCode;
};

// Each kind and each factory code appears once, so the two lookups below invert each other for
// listed entries.
constexpr std::array<KindCode, 10> kindCodes{{
    {ControlKind::Dro, 6},
    {ControlKind::BitmapPicture, 1},
    {ControlKind::Button, 2},
    {ControlKind::Joystick, 8},
    {ControlKind::Led, 10},
    {ControlKind::Label, 9},
    {ControlKind::BitmapButton, 7},
    {ControlKind::MdiLine, 11},
    {ControlKind::GcodeList, 12},
    {ControlKind::Toolpath, 13},
}};

} // namespace

std::optional<PlacementRow> Placement::rowForCommand(int commandId) {
    for (const PlacementRow& row : placementRows) {
        if (row.commandId == commandId)
            return row;
    }
    return std::nullopt;
}

std::optional<PlacementRow> Placement::rowForPlacementKind(int placementKind) {
    for (const PlacementRow& row : placementRows) {
        if (row.placementKind == placementKind)
            return row;
    }
    return std::nullopt;
}

int Placement::factoryCodeForKind(qint32 kind) {
    for (const KindCode& entry : kindCodes) {
        if (entry.kind == kind)
            return entry.factoryCode;
    }
    return 0;
}

qint32 Placement::kindForFactoryCode(int factoryCode) {
    for (const KindCode& entry : kindCodes) {
        if (entry.factoryCode == factoryCode)
            return entry.kind;
    }
    return 0;
}

} // namespace ovra
