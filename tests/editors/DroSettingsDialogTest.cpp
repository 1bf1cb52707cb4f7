/*
 * Tests the DRO settings dialog through SettingsDialogFixture, which holds the dialog and its
 * scripted message boxes. The dialog keeps public fields that its caller fills.
 * putValuesToControls copies them into the widgets, and OK reads the widgets back into the fields,
 * so openNewDro sets the fields and calls it before any edit. The function radio group holds 38
 * captions, and a caption's list position is the stored code. An OEM code given with a function
 * that ignores it draws a warning that only informs. Text that is not an integer keeps the dialog
 * open with one message.
 */
#include "DroSettingsDialog.h"
#include "CaseName.h"
#include "IndexedRadioGroup.h"
#include "IntegerEdit.h"
#include "PositionLockFields.h"
#include "SettingsDialogFixture.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace ovra;
using ovra::test::notAnInteger;
using ovra::test::oemCodeIgnored;

class DroDialog : public ovra::test::SettingsDialogFixture<DroSettingsDialog> {
protected:
    // A new DRO as the settings launcher fills the dialog from the record's defaults.
    void openNewDro() {
        // -1 leaves every function radio unchecked.
        dialog.functionChoice = -1;
        dialog.droFormat = QStringLiteral("%+.4f");
        // A rect from 100 to 300 across and 40 to 80 down, so the width edit then shows 300 - 100
        // = 200.
        dialog.position().setFromRecord(Rect{100, 40, 300, 80}, false);
        dialog.putValuesToControls();
    }
    QRadioButton* radioCaptioned(const QString& caption) {
        for (int i = 0; i < dialog.functions().size(); ++i)
            if (dialog.functions().button(i)->text() == caption)
                return dialog.functions().button(i);
        // Returning nullptr lets the caller assert that the caption exists instead of crashing.
        return nullptr;
    }
    int pressOk() { return press(dialog.okButton()); }
};

TEST_F(DroDialog, TitleKeepsItsTwentyOneTrailingBlanks) {
    EXPECT_EQ(dialog.windowTitle(),
              QStringLiteral("DRO设置  DRO的输入和输出控制") + QString(21, QLatin1Char(' ')));
}

TEST_F(DroDialog, InitialValuesBeforeTheDispatcherFillsThem) {
    EXPECT_EQ(dialog.functionChoice, -1);
    // Before any fill the format field holds +0.0000, not the %+.4f a new DRO is given.
    EXPECT_EQ(dialog.droFormat, QStringLiteral("+0.0000"));
    EXPECT_EQ(dialog.oemCode, 0);
    EXPECT_EQ(dialog.droGroup, 0);
    EXPECT_EQ(dialog.hotKeyCode, 0);
}

TEST_F(DroDialog, NewDroOpensWithNothingCheckedAndItsFormat) {
    openNewDro();
    EXPECT_EQ(dialog.functions().index(), -1);
    EXPECT_EQ(dialog.formatEdit()->text(), QStringLiteral("%+.4f"));
    EXPECT_EQ(dialog.oemCodeEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.groupEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.hotKeyEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.position().edit(2)->text(), QStringLiteral("200"));
    ASSERT_EQ(pressOk(), QDialog::Accepted);
    // Accepting with nothing checked keeps -1 rather than choosing a default.
    EXPECT_EQ(dialog.functionChoice, -1);
    EXPECT_TRUE(dialogs.messages.empty());
}

struct ChoiceCase {
    const char* caption;
    qint32 stored;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.caption << " stores " << c.stored;
}

class DroDialogChoice : public DroDialog, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(DroDialogChoice, StoresThePositionInTheList) {
    openNewDro();
    QRadioButton* radio = radioCaptioned(QString::fromUtf8(GetParam().caption));
    ASSERT_NE(radio, nullptr);
    radio->click();
    ASSERT_EQ(pressOk(), QDialog::Accepted);
    EXPECT_EQ(dialog.functionChoice, GetParam().stored);
}

// Captions must match exactly, trailing blanks included. The stored code is the radio's index in
// the list; for example, 刀路速度 (Blended) is the fourteenth radio and stores 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, DroDialogChoice,
    testing::Values(ChoiceCase{"X位置", 0}, ChoiceCase{"X速度      ", 6},
                    ChoiceCase{"C速度      ", 11}, ChoiceCase{"OEM代码", 12},
                    ChoiceCase{"刀路速度 (Blended)", 13}, ChoiceCase{"距离模式", 20},
                    ChoiceCase{"进给倍率", 21}, ChoiceCase{"当前刀具直径", 22},
                    ChoiceCase{"当前工具的长度,偏移", 36}, ChoiceCase{"队列深度", 37}),
    [](const auto& info) { return "Code" + std::to_string(info.param.stored); });

TEST_F(DroDialog, ThirtyEightDistinctChoices) {
    ASSERT_EQ(dialog.functions().size(), 38);
    QStringList captions;
    for (int i = 0; i < 38; ++i)
        captions << dialog.functions().button(i)->text();
    // Any two radios sharing a caption would shrink the list below 38.
    captions.removeDuplicates();
    EXPECT_EQ(captions.size(), 38);
}

struct OemCase {
    const char* what;
    qint32 function;
    qint32 oemCode;
    bool warns;
};

class DroDialogOem : public DroDialog, public testing::WithParamInterface<OemCase> {};

TEST_P(DroDialogOem, WarnsWhenTheCodeIsIgnoredAndKeepsIt) {
    const OemCase& c = GetParam();
    openNewDro();
    dialog.functions().button(c.function)->click();
    dialog.oemCodeEdit()->setText(QString::number(c.oemCode));
    EXPECT_EQ(pressOk(), QDialog::Accepted) << "the warning only informs";
    EXPECT_EQ(messageTexts(),
              c.warns ? std::vector<QString>{oemCodeIgnored} : std::vector<QString>{});
    for (const auto& message : dialogs.messages) {
        EXPECT_EQ(message.caption, QStringLiteral("Ovra3Screen"));
        EXPECT_EQ(message.icon, QMessageBox::NoIcon);
    }
    EXPECT_EQ(dialog.oemCode, c.oemCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, DroDialogOem,
                         testing::Values(OemCase{"X position with OEM code 5", 0, 5, true},
                                         OemCase{"OEM function with OEM code 5", 12, 5, false},
                                         OemCase{"queue depth with OEM code -1", 37, -1, true},
                                         OemCase{"X position without OEM code", 0, 0, false}),
                         ovra::test::NameFromWhat());

TEST_F(DroDialog, FormatAndGroupTakenAsTyped) {
    openNewDro();
    dialog.formatEdit()->setText(QString());
    // Blanks around the number are allowed, so " -3 " reads as -3, and an empty format is kept
    // empty.
    dialog.groupEdit()->setText(QStringLiteral(" -3 "));
    ASSERT_EQ(pressOk(), QDialog::Accepted);
    EXPECT_EQ(dialog.droFormat, QString());
    EXPECT_EQ(dialog.droGroup, -3);
}

TEST_F(DroDialog, CancelTakesNothing) {
    openNewDro();
    dialog.functions().button(3)->click();
    dialog.formatEdit()->setText(QStringLiteral("%.2f"));
    dialog.oemCodeEdit()->setText(QStringLiteral("9"));
    EXPECT_EQ(press(dialog.cancelButton()), QDialog::Rejected);
    // The fields keep what openNewDro gave them.
    EXPECT_EQ(dialog.functionChoice, -1);
    EXPECT_EQ(dialog.droFormat, QStringLiteral("%+.4f"));
    EXPECT_EQ(dialog.oemCode, 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DroDialog, BadNumberOnOkShowsOneMessageAndNoWarning) {
    openNewDro();
    dialog.functions().button(0)->click();
    dialog.oemCodeEdit()->setText(QStringLiteral("5"));
    dialog.groupEdit()->setText(QStringLiteral("two"));
    // The bad group number stops OK before the OEM check, so function 0 with code 5 raises only
    // the integer message.
    EXPECT_EQ(pressOk(), stillOpen);
    EXPECT_EQ(messageTexts(), std::vector<QString>{notAnInteger});
}

TEST_F(DroDialog, HotKeyButtonTakesTheEditsAndShowsTheCapturedCode) {
    openNewDro();
    // Stands in for the capture dialog; 0x858 is 2136 in decimal, which the hot-key edit then
    // shows.
    dialog.captureHotKey = [] { return 0x858; };
    dialog.formatEdit()->setText(QStringLiteral("%.1f"));
    dialog.groupEdit()->setText(QStringLiteral("x"));
    // The click first reads the edits into the fields. The format is taken, while the bad group
    // gives one message and the field keeps 0, which is then shown back in the edit.
    dialog.hotKeyButton()->click();
    EXPECT_EQ(messageTexts(), std::vector<QString>{notAnInteger});
    EXPECT_EQ(dialog.hotKeyCode, 0x858);
    EXPECT_EQ(dialog.hotKeyEdit()->text(), QStringLiteral("2136"));
    EXPECT_EQ(dialog.droFormat, QStringLiteral("%.1f"));
    EXPECT_EQ(dialog.formatEdit()->text(), QStringLiteral("%.1f"));
    EXPECT_EQ(dialog.groupEdit()->text(), QStringLiteral("0"));
}
