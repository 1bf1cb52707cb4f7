#include "ControlPalette.h"

#include <QPushButton>

namespace ovra {

namespace {
struct PaletteRow {
    int y; // dialog units
    const char* caption;
    int commandId;
};

constexpr PaletteRow paletteRows[] = {
    {8, "DRO", 1000},         {31, "按钮", 1001},  {55, "位图按钮", 1053}, {79, "位图", 1002},
    {103, "摇杆", 1057},      {127, "标签", 1058}, {151, "LED灯", 1061},   {175, "MDI 行", 1120},
    {199, "G代码列表", 1123}, {223, "刀路", 1130},
};

// Dialog units of a 9-point dialog font: 6 pixels across per 4 units, 12 down per 8.
int unitsToX(int units) {
    return units * 6 / 4;
}
int unitsToY(int units) {
    return units * 12 / 8;
}
} // namespace

ControlPalette::ControlPalette(QWidget* parent) : QWidget(parent) {
    setFixedSize(unitsToX(75), unitsToY(263));
    for (const PaletteRow& row : paletteRows) {
        auto* button = new QPushButton(QString::fromUtf8(row.caption), this);
        button->setGeometry(unitsToX(12), unitsToY(row.y), unitsToX(50), unitsToY(18));
        button->setProperty("commandId", row.commandId);
        button->setFocusPolicy(Qt::NoFocus);
        const int id = row.commandId;
        connect(button, &QPushButton::clicked, this, [this, id] { emit commandTriggered(id); });
        buttons << button;
    }
}

QPushButton* ControlPalette::button(int commandId) const {
    for (QPushButton* button : buttons) {
        if (button->property("commandId").toInt() == commandId)
            return button;
    }
    return nullptr;
}

QList<int> ControlPalette::commandIds() {
    QList<int> ids;
    for (const PaletteRow& row : paletteRows)
        ids << row.commandId;
    return ids;
}

} // namespace ovra
