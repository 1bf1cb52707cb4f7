/*
 * Checks the colour settings dialog against a ScreenColours that the fixture owns and hands to it,
 * with every colour picker answered by a ScriptedDialogs handler. Each of the ten rows is checked
 * for its label, its 新定义 button, the ScreenColour it maps to, the colour its swatch paints and its
 * place below the row before. A redefine click opens the picker on the row's current colour and
 * writes the choice into that colour at once, so closing with OK or Cancel keeps it. A rejected
 * picker leaves the stored value untouched, top byte included.
 */
#include "ColourSettingsDialog.h"
#include "CaseName.h"
#include "ColourRef.h"
#include "ScriptedDialogs.h"

#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace ovra;
using ovra::test::ScriptedDialogs;

namespace {

// Answers the colour picker with `chosen`, recording the colour it opened with.
ScriptedDialogs::DialogHandler choose(QColor chosen, QColor* opened = nullptr) {
    // Setting chosen and then accepting makes the dialog take chosen as the new colour.
    return [chosen, opened](QDialog& dialog) {
        auto& picker = dynamic_cast<QColorDialog&>(dialog);
        // opened is optional; tests that need the starting colour pass a place to record it.
        if (opened)
            *opened = picker.currentColor();
        picker.setCurrentColor(chosen);
        return int(QDialog::Accepted);
    };
}

// The colour the swatch shows on screen, taken from its middle.
QColor shownColour(QFrame& swatch) {
    const QImage image = swatch.grab().toImage();
    // The centre pixel is read from a grab of the widget, so the check sees what is painted rather
    // than a palette setting.
    return image.pixelColor(image.rect().center());
}

} // namespace

class ColourSettings : public testing::Test {
protected:
    ScreenColours colours;
    ScriptedDialogs dialogs;
    // Declared after colours and dialogs, so both exist when the dialog is built from them.
    ColourSettingsDialog dialog{dialogs, colours};
};

struct RowCase {
    int row;
    const char* label;
    ScreenColour colour;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.label;
}

// Top to bottom; not the file order.
const std::vector<RowCase> rowsInDialogOrder{
    {0, "DRO 背景(正常)", ScreenColour::droBackground},
    {1, "DRO 背景(被选择)", ScreenColour::droBackgroundSelected},
    {2, "DRO 编号", ScreenColour::droTextColour},
    {3, "标签文本", ScreenColour::labelTextColour},
    {4, "MDI 背景(正常)", ScreenColour::mdiBackground},
    {5, "MDI 背景(被选择)", ScreenColour::mdiBackgroundSelected},
    {6, "MDI 文本", ScreenColour::mdiTextColour},
    {7, "屏幕背景", ScreenColour::screenBackground},
    {8, "G代码背景        ", ScreenColour::gcodeBackground},
    {9, "G代码文本", ScreenColour::gcodeTextColour},
};

class ColourSettingsRow : public ColourSettings, public testing::WithParamInterface<RowCase> {
protected:
    int row() const { return GetParam().row; }
};

TEST_P(ColourSettingsRow, StandsInItsPlaceWithItsLabelAndColour) {
    // Laying the dialog out first gives the rows their final y positions, which the order checks
    // below compare.
    dialog.adjustSize();
    EXPECT_EQ(dialog.rowLabel(row())->text(), QString::fromUtf8(GetParam().label));
    EXPECT_EQ(dialog.redefineButton(row())->text(), QStringLiteral("新定义"));
    EXPECT_EQ(ColourSettingsDialog::colourOfRow(row()), GetParam().colour);
    // colourFromRef turns a stored reference into a QColor. For example, 0xC08040 becomes red
    // 0x40, green 0x80, blue 0xC0, as the pickColour test shows.
    EXPECT_EQ(shownColour(*dialog.swatch(row())), colourFromRef(colours.value(GetParam().colour)));
    if (row() > 0) {
        EXPECT_GT(dialog.rowLabel(row())->y(), dialog.rowLabel(row() - 1)->y());
        EXPECT_GT(dialog.swatch(row())->y(), dialog.swatch(row() - 1)->y());
    }
}

TEST_P(ColourSettingsRow, ButtonReplacesOnlyItsColourAtOnce) {
    const ScreenColours before = colours;
    const quint32 chosen = 0x123456; // distinct from every default
    QColor opened;
    dialogs.dialogHandlers.push_back(choose(colourFromRef(chosen), &opened));
    dialog.redefineButton(row())->click();
    EXPECT_EQ(opened, colourFromRef(before.value(GetParam().colour)));
    // Every stored colour is walked by file index. Rows are not in file order, so the row's own
    // colour is found through its ScreenColour value, not its row number.
    for (int i = 0; i < ScreenColours::count; ++i) {
        const bool isRowColour = i == int(GetParam().colour);
        EXPECT_EQ(colours.at(i), isRowColour ? chosen : before.at(i)) << "file index " << i;
    }
    EXPECT_EQ(shownColour(*dialog.swatch(row())), colourFromRef(chosen));
}

INSTANTIATE_TEST_SUITE_P(Rows, ColourSettingsRow, testing::ValuesIn(rowsInDialogOrder),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(ColourSettings, HasTenRowsAndTheTwoClosingButtons) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("颜色设置"));
    int redefineButtons = 0;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        redefineButtons += button->text() == QStringLiteral("新定义");
    // There is exactly one 新定义 button per row.
    EXPECT_EQ(redefineButtons, 10);
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("确定"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("取消"));
}

TEST_F(ColourSettings, CancelledPickerKeepsTheValueWhole) {
    colours.setValue(ScreenColour::mdiTextColour, 0x01204060); // a stray top byte stays too
    dialogs.dialogHandlers.push_back([](QDialog& picker) {
        dynamic_cast<QColorDialog&>(picker).setCurrentColor(Qt::red);
        return int(QDialog::Rejected);
    });
    dialog.redefineButton(6)->click();
    EXPECT_EQ(colours.value(ScreenColour::mdiTextColour), 0x01204060u);
    // The swatch drops the top byte and paints only 0x204060, while the stored value keeps all
    // four bytes.
    EXPECT_EQ(shownColour(*dialog.swatch(6)), colourFromRef(0x204060));
}

TEST_F(ColourSettings, PickColourOpensWithTheCurrentColour) {
    QColor opened;
    dialogs.dialogHandlers.push_back(choose(QColor(1, 2, 3), &opened));
    // References pack red low and blue high. The picker opens on 0xC08040 as (0x40, 0x80, 0xC0),
    // and its answer (1, 2, 3) comes back as 0x030201.
    EXPECT_EQ(dialog.pickColour(0xC08040), 0x030201u);
    EXPECT_EQ(opened, QColor(0x40, 0x80, 0xC0));
    EXPECT_EQ(dialog.pickColour(0xC08040), 0xC08040u); // no handler left: cancelled
}

struct CloseCase {
    const char* what;
    bool ok;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.what;
}

class ColourSettingsClose : public ColourSettings, public testing::WithParamInterface<CloseCase> {};

TEST_P(ColourSettingsClose, KeepsTheChangedColours) {
    dialog.show();
    dialogs.dialogHandlers.push_back(choose(Qt::black));
    dialog.redefineButton(7)->click(); // "屏幕背景"
    (GetParam().ok ? dialog.okButton() : dialog.cancelButton())->click();
    EXPECT_FALSE(dialog.isVisible());
    // Black was written when the picker closed, before either button was pressed, so Cancel does
    // not undo it. The untouched DRO background keeps its starting value.
    EXPECT_EQ(colours.value(ScreenColour::screenBackground), 0x000000u);
    EXPECT_EQ(colours.value(ScreenColour::droBackground), 0xA0FFA0u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ColourSettingsClose,
                         testing::Values(CloseCase{"Ok", true}, CloseCase{"Cancel", false}),
                         ovra::test::NameFromWhat());
