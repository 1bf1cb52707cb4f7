#include "Placement.h"

#include "ControlKind.h"

#include <array>

namespace ovra {

namespace {

constexpr std::array<PlacementRow, 10> placementRows{{
    {1000, 1, 6, 200, 40, false, "DRO", 8},
    {1001, 2, 2, 60, 20, false, "按钮", 31},
    {1053, 4, 7, 60, 20, false, "位图按钮", 55},
    {1002, 3, 1, 50, 50, false, "位图", 79},
    {1057, 5, 8, 80, 80, false, "摇杆", 103},
    {1058, 6, 9, 70, 20, false, "标签", 127},
    {1061, 7, 10, 16, 16, false, "LED灯", 151},
    {1120, 8, 11, 370, 25, false, "MDI 行", 175},
    {1123, 9, 12, 400, 300, true, "G代码列表", 199},
    {1130, 10, 13, 400, 300, true, "刀路", 223},
}};

struct KindCode {
    qint32 kind;
    int factoryCode;
};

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

std::span<const PlacementRow> Placement::rows() {
    return placementRows;
}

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

PlacementSpec Placement::specOf(const PlacementRow& row) {
    return {row.placementKind, kindForFactoryCode(row.factoryCode), row.width, row.height,
            row.withBorder};
}

} // namespace ovra
