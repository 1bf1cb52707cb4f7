// What every settings dialog shares: the position and lock fields, OK that refuses a field that
// is not an integer, and Cancel that takes nothing from the controls.
#include "CaseName.h"
#include "DialogChecks.h"
#include "GcodeListSettingsDialog.h"
#include "IndexedRadioGroup.h"
#include "JoystickSettingsDialog.h"
#include "LabelSettingsDialog.h"
#include "LedSettingsDialog.h"
#include "MdiSettingsDialog.h"
#include "ToolpathSettingsDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

using namespace ovra;
using namespace ovra::test;

namespace {

struct KindDialog {
    const char* what;
    std::function<std::unique_ptr<SettingsDialog>(DialogRunner&)> make;
    // Gives the kind's own values something other than their initial values.
    std::function<void(SettingsDialog&)> setValues;
    // Moves the kind's own controls away from what setValues put there.
    std::function<void(SettingsDialog&)> changeControls;
    // The kind's own values, for comparing before and after.
    std::function<std::vector<QString>(SettingsDialog&)> values;
};

void PrintTo(const KindDialog& kind, std::ostream* out) {
    *out << kind.what;
}

template <typename Dialog> auto maker() {
    return [](DialogRunner& runner) -> std::unique_ptr<SettingsDialog> {
        return std::make_unique<Dialog>(runner);
    };
}

template <typename Dialog> Dialog& as(SettingsDialog& dialog) {
    return dynamic_cast<Dialog&>(dialog);
}

QString number(qint32 value) {
    return QString::number(value);
}

const KindDialog kindDialogs[] = {
    {"MDI line", maker<MdiSettingsDialog>(), [](SettingsDialog&) {}, [](SettingsDialog&) {},
     [](SettingsDialog&) { return std::vector<QString>{}; }},
    {"LED", maker<LedSettingsDialog>(),
     [](SettingsDialog& d) {
         auto& led = as<LedSettingsDialog>(d);
         led.functionCode = 14;
         led.ledColour = 1;
         led.ledFlashing = 1;
         led.ledRedGreen = 1;
         led.oemCode = 5;
     },
     [](SettingsDialog& d) {
         auto& led = as<LedSettingsDialog>(d);
         led.signalGroup().button(56)->setChecked(true);
         led.colourGroup().button(2)->setChecked(true);
         led.flashingBox()->setChecked(false);
         led.redGreenBox()->setChecked(false);
         led.oemCodeEdit()->setText(QStringLiteral("-9"));
     },
     [](SettingsDialog& d) {
         auto& led = as<LedSettingsDialog>(d);
         return std::vector<QString>{number(led.functionCode), number(led.ledColour),
                                     number(led.ledFlashing), number(led.ledRedGreen),
                                     number(led.oemCode)};
     }},
    {"label", maker<LabelSettingsDialog>(),
     [](SettingsDialog& d) { as<LabelSettingsDialog>(d).labelText = QStringLiteral("进给"); },
     [](SettingsDialog& d) { as<LabelSettingsDialog>(d).textEdit()->setText("Feed"); },
     [](SettingsDialog& d) { return std::vector<QString>{as<LabelSettingsDialog>(d).labelText}; }},
    {"G-code list", maker<GcodeListSettingsDialog>(),
     [](SettingsDialog& d) { as<GcodeListSettingsDialog>(d).lineCount = 7; },
     [](SettingsDialog& d) { as<GcodeListSettingsDialog>(d).lineCountEdit()->setText("12"); },
     [](SettingsDialog& d) {
         return std::vector<QString>{number(as<GcodeListSettingsDialog>(d).lineCount)};
     }},
    {"toolpath", maker<ToolpathSettingsDialog>(),
     [](SettingsDialog& d) { as<ToolpathSettingsDialog>(d).functionCode = 1; },
     [](SettingsDialog& d) {
         as<ToolpathSettingsDialog>(d).planeGroup().button(3)->setChecked(true);
     },
     [](SettingsDialog& d) {
         return std::vector<QString>{number(as<ToolpathSettingsDialog>(d).functionCode)};
     }},
    {"joystick", maker<JoystickSettingsDialog>(),
     [](SettingsDialog& d) {
         auto& joystick = as<JoystickSettingsDialog>(d);
         joystick.joystickHorizontalAxis = 2;
         joystick.joystickVerticalAxis = 4;
     },
     [](SettingsDialog& d) {
         auto& joystick = as<JoystickSettingsDialog>(d);
         joystick.horizontalGroup().button(0)->setChecked(true);
         joystick.verticalGroup().button(5)->setChecked(true);
     },
     [](SettingsDialog& d) {
         auto& joystick = as<JoystickSettingsDialog>(d);
         return std::vector<QString>{number(joystick.joystickHorizontalAxis),
                                     number(joystick.joystickVerticalAxis)};
     }},
};

} // namespace

class EverySettingsDialog : public testing::TestWithParam<KindDialog> {
protected:
    ScriptedDialogs dialogs;
    std::unique_ptr<SettingsDialog> dialog = GetParam().make(dialogs);
    PositionLockFields& fields = *dialog->findChild<PositionLockFields*>();

    // Kind values and position set, then shown in the controls, as the caller does.
    void openWithValues() {
        GetParam().setValues(*dialog);
        setPosition(fields, 10, 20, 30, 40, 1);
        dialog->putValuesToControls();
    }
    // Every control moved away from what was opened with.
    void changeEveryControl() {
        GetParam().changeControls(*dialog);
        fields.enableInputButton()->click();
        for (int i = 0; i < 4; ++i)
            fields.edit(i)->setText(QString::number(100 + i));
        fields.lockBox()->setChecked(false);
    }
};

TEST_P(EverySettingsDialog, PositionEditsAreReadOnlyUntilInputIsEnabled) {
    openWithValues();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(fields.edit(i)->isReadOnly()) << "edit " << i;
    ASSERT_EQ(buttonCaptioned(*dialog, QStringLiteral("启用输入")), fields.enableInputButton());
    fields.enableInputButton()->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(fields.edit(i)->isReadOnly()) << "edit " << i;
}

TEST_P(EverySettingsDialog, OkTakesPositionAndLockFromTheControls) {
    openWithValues();
    EXPECT_EQ(fields.edit(2)->text(), QStringLiteral("30"));
    EXPECT_TRUE(fields.lockBox()->isChecked());
    changeEveryControl();
    ASSERT_EQ(pressOk(*dialog), QDialog::Accepted);
    EXPECT_EQ(positionOf(fields), (std::vector<qint32>{100, 101, 102, 103, 0}));
    EXPECT_EQ(fields.rect(), Rect::fromSize(100, 101, 102, 103));
}

TEST_P(EverySettingsDialog, CancelLeavesEveryValueAsItWasSet) {
    openWithValues();
    const std::vector<QString> before = GetParam().values(*dialog);
    changeEveryControl();
    dialog->reject();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(GetParam().values(*dialog), before);
    EXPECT_EQ(positionOf(fields), (std::vector<qint32>{10, 20, 30, 40, 1}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// The last field is refused after the others parsed: none of them may be taken either, or a
// Cancel after the refused OK would hand the caller half an edit.
TEST_P(EverySettingsDialog, FieldThatIsNotAnIntegerKeepsTheDialogOpenAndTakesNothing) {
    openWithValues();
    const std::vector<QString> before = GetParam().values(*dialog);
    changeEveryControl();
    fields.edit(3)->setText(QString());
    EXPECT_EQ(pressOk(*dialog), QDialog::Rejected);
    expectOneIntegerMessage(dialogs);
    EXPECT_EQ(GetParam().values(*dialog), before);
    EXPECT_EQ(positionOf(fields), (std::vector<qint32>{10, 20, 30, 40, 1}));

    fields.edit(3)->setText(QStringLiteral("103"));
    EXPECT_EQ(pressOk(*dialog), QDialog::Accepted) << "the corrected entry is taken";
    EXPECT_EQ(fields.height, 103);
}

TEST_P(EverySettingsDialog, EscapeRejectsWithoutTakingValues) {
    openWithValues();
    dialog->show();
    const std::vector<QString> before = GetParam().values(*dialog);
    changeEveryControl();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(GetParam().values(*dialog), before);
    EXPECT_EQ(fields.left, 10);
}

TEST_P(EverySettingsDialog, OkAndCancelCarryTheirCaptions) {
    QAbstractButton* ok = buttonCaptioned(*dialog, QStringLiteral("确定"));
    QAbstractButton* cancel = buttonCaptioned(*dialog, QStringLiteral("取消"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(static_cast<QPushButton*>(ok)->isDefault());
    openWithValues();
    cancel->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    ok->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EverySettingsDialog, testing::ValuesIn(kindDialogs),
                         NameFromWhat());
