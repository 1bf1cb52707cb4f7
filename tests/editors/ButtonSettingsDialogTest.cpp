#include "ButtonSettingsDialog.h"
#include "CaseName.h"
#include "IndexedRadioGroup.h"
#include "IntegerEdit.h"
#include "PositionLockFields.h"
#include "ScriptEdit.h"
#include "SettingsDialogFixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

using namespace ovra;
using ovra::test::notAnInteger;
using ovra::test::oemCodeIgnored;

namespace {

const QString codeIgnored = QStringLiteral(
    "You have entered GCode/VBScript but have not checked either of these options\nso the code "
    "will be ignored");
const QString oneLineOnly =
    QStringLiteral("G-Code must not be more than one line \nor end with an <Enter>");

// The fields of a button record that travel through the dialog.
struct ButtonFields {
    qint32 functionCode = -1;
    QString buttonName = QStringLiteral("None");
    QString scriptText = QStringLiteral("None");
    QString bitmapName = QStringLiteral("None");
    qint32 oemCode = 0;
    qint32 hotKeyCode = 0;
    bool operator==(const ButtonFields&) const = default;
};

} // namespace

class ButtonDialog : public ovra::test::SettingsDialogFixture<ButtonSettingsDialog> {
protected:
    // Fills the dialog the way the settings launcher does before the modal run.
    void open(const ButtonFields& fields) {
        dialog.functionChoice = fields.functionCode;
        dialog.buttonName = fields.buttonName;
        dialog.scriptText = fields.scriptText;
        dialog.bitmapNameShown = fields.bitmapName;
        dialog.oemCode = fields.oemCode;
        dialog.hotKeyCode = fields.hotKeyCode;
        dialog.position().setFromRecord(Rect{10, 20, 70, 40}, false);
        dialog.putValuesToControls();
    }
    // Copies the values back as the settings launcher does, whatever closed the dialog.
    void storeInto(ButtonFields& fields, int result) const {
        fields.functionCode = dialog.functionChoice;
        fields.buttonName = dialog.buttonName;
        fields.scriptText = dialog.scriptText;
        if (result == QDialog::Accepted)
            fields.bitmapName = dialog.bitmapNameConfirmed;
        fields.oemCode = dialog.oemCode;
        fields.hotKeyCode = dialog.hotKeyCode;
    }
    int pressOk() { return press(dialog.okButton()); }
    bool readOnly(int positionField) { return dialog.position().edit(positionField)->isReadOnly(); }
};

TEST_F(ButtonDialog, TitleAndFunctionsInTheControllersOrder) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置按钮"));
    ASSERT_EQ(dialog.functions().size(), 35);
    const std::pair<int, const char*> captions[] = {
        {0, "运行"},        {8, "零X"},           {9, "零Y    "},          {13, "零C    "},
        {14, "复位FeedOV"}, {16, "设置下一Exec"}, {19, "显示当前的位置."}, {31, "滚轮切换"},
        {32, "Oem代码"},    {33, "运行G代码"},    {34, "运行VB程序"},
    };
    for (const auto& [index, caption] : captions)
        EXPECT_EQ(dialog.functions().button(index)->text(), QString::fromUtf8(caption)) << index;
}

TEST_F(ButtonDialog, EditedCancelledAndEditedAgain) {
    ButtonFields record;
    open(record);
    EXPECT_EQ(dialog.functions().index(), -1) << "a new button has no function checked";
    dialog.functions().button(34)->click();
    dialog.buttonNameEdit()->setText(QStringLiteral("Start"));
    dialog.scriptEdit()->setPlainText(QStringLiteral("a = 1\nb = 2"));
    dialog.bitmapNameEdit()->setText(QStringLiteral("Buttons\\Start.bmp"));
    const int first = pressOk();
    EXPECT_EQ(first, QDialog::Accepted);
    storeInto(record, first);
    const ButtonFields edited{34, "Start", "a = 1\nb = 2", "Buttons\\Start.bmp", 0, 0};
    EXPECT_EQ(record, edited);

    open(record);
    dialog.functions().button(3)->click();
    dialog.buttonNameEdit()->setText(QStringLiteral("Other"));
    dialog.scriptEdit()->setPlainText(QStringLiteral("x"));
    dialog.bitmapNameEdit()->setText(QStringLiteral("y.bmp"));
    const int cancelled = press(dialog.cancelButton());
    EXPECT_EQ(cancelled, QDialog::Rejected);
    storeInto(record, cancelled);
    EXPECT_EQ(record, edited) << "cancel takes nothing from the controls";

    open(record);
    EXPECT_EQ(dialog.functions().index(), 34);
    EXPECT_EQ(dialog.buttonNameEdit()->text(), QStringLiteral("Start"));
    EXPECT_EQ(dialog.scriptEdit()->toPlainText(), QStringLiteral("a = 1\nb = 2"));
    EXPECT_EQ(dialog.bitmapNameEdit()->text(), QStringLiteral("Buttons\\Start.bmp"));
    EXPECT_TRUE(dialogs.messages.empty());
}

struct OkCase {
    const char* what;
    qint32 function;
    const char* script;
    qint32 oemCode;
    std::vector<QString> messages;
    bool accepted;
};

class ButtonDialogOk : public ButtonDialog, public testing::WithParamInterface<OkCase> {};

TEST_P(ButtonDialogOk, WarnsOrRefusesAndKeepsTheValues) {
    const OkCase& c = GetParam();
    open({c.function, "Name", QString::fromUtf8(c.script), "pic.bmp", c.oemCode, 0});
    const int result = pressOk();
    EXPECT_EQ(messageTexts(), c.messages);
    for (const auto& message : dialogs.messages) {
        EXPECT_EQ(message.caption, QStringLiteral("Ovra3Screen"));
        EXPECT_EQ(message.icon,
                  message.text == oneLineOnly ? QMessageBox::Critical : QMessageBox::NoIcon);
        EXPECT_EQ(message.buttons, QMessageBox::Ok);
    }
    EXPECT_EQ(result, c.accepted ? QDialog::Accepted : int(stillOpen));
    EXPECT_EQ(dialog.bitmapNameConfirmed, c.accepted ? QStringLiteral("pic.bmp") : QString());
    EXPECT_EQ(dialog.functionChoice, c.function);
    EXPECT_EQ(dialog.scriptText, QString::fromUtf8(c.script)) << "the text stays as it was";
    EXPECT_EQ(dialog.oemCode, c.oemCode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonDialogOk,
    testing::Values(OkCase{"no function and None", -1, "None", 0, {}, true},
                    OkCase{"G-code line ending with Enter", 33, "G0 X1\n", 0, {oneLineOnly}, false},
                    OkCase{"G-code line from Windows", 33, "G0 X1\r\n", 0, {oneLineOnly}, false},
                    OkCase{"one G-code line", 33, "G0 X1", 0, {}, true},
                    OkCase{"two-line VB script", 34, "a = 1\nb = 2\n", 0, {}, true},
                    OkCase{
                        "OEM code without the OEM function", 5, "None", 12, {oemCodeIgnored}, true},
                    OkCase{"OEM code with the OEM function", 32, "None", 12, {}, true},
                    OkCase{"negative OEM code", 0, "None", -3, {oemCodeIgnored}, true},
                    OkCase{"only blanks", 5, "   ", 0, {}, true},
                    OkCase{"blanks before None", 5, "  None", 0, {}, true},
                    OkCase{"None in other case", 5, "none", 0, {codeIgnored}, true},
                    OkCase{"tab is not a blank", 5, "\t", 0, {codeIgnored}, true},
                    OkCase{"code and OEM code", 5, "G0 X1", 7, {codeIgnored, oemCodeIgnored}, true},
                    OkCase{"all three", 33, "G0\nG1", 7, {oemCodeIgnored, oneLineOnly}, false}),
    ovra::test::NameFromWhat());

TEST_F(ButtonDialog, EnterInTheScriptBreaksTheLineAndGCodeRefusesIt) {
    open({33, "Name", "", "", 0, 0});
    dialog.show();
    dialog.scriptEdit()->setFocus();
    QTest::keyClicks(dialog.scriptEdit(), QStringLiteral("G0 X1"));
    QTest::keyClick(dialog.scriptEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter does not press OK in the script";
    EXPECT_EQ(pressOk(), stillOpen);
    EXPECT_EQ(dialog.scriptText, QStringLiteral("G0 X1\n"));
    EXPECT_EQ(messageTexts(), std::vector<QString>{oneLineOnly});
    QTest::keyClick(dialog.scriptEdit(), Qt::Key_Backspace);
    EXPECT_EQ(pressOk(), QDialog::Accepted);
    EXPECT_EQ(dialog.scriptText, QStringLiteral("G0 X1"));
}

struct ScriptCase {
    const char* what;
    const char* stored;
    const char* appended; // typed at the end; empty leaves the text alone
    const char* taken;
};

class ButtonDialogScript : public ButtonDialog, public testing::WithParamInterface<ScriptCase> {};

TEST_P(ButtonDialogScript, ComesBackAsSetOrAsTyped) {
    const ScriptCase& c = GetParam();
    open({34, "Name", QString::fromUtf8(c.stored), "", 0, 0});
    dialog.scriptEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog.scriptEdit(), QString::fromUtf8(c.appended));
    ASSERT_EQ(pressOk(), QDialog::Accepted);
    EXPECT_EQ(dialog.scriptText, QString::fromUtf8(c.taken));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonDialogScript,
    testing::Values(ScriptCase{"Windows line ends untouched", "a\r\nb\r\n", "", "a\r\nb\r\n"},
                    ScriptCase{"lone carriage return untouched", "a\rb", "", "a\rb"},
                    ScriptCase{"Windows line ends edited", "a\r\nb", "c", "a\nbc"},
                    ScriptCase{"plain text edited", "a\nb", "c", "a\nbc"}),
    ovra::test::NameFromWhat());

TEST_F(ButtonDialog, LongNamesComeBackWhole) {
    const QString longName(40000, QLatin1Char('n'));
    open({0, longName, "None", longName, 0, 0});
    ASSERT_EQ(pressOk(), QDialog::Accepted);
    EXPECT_EQ(dialog.buttonName, longName);
    EXPECT_EQ(dialog.bitmapNameConfirmed, longName);
}

TEST_F(ButtonDialog, PlainButtonShowsNoBitmapPart) {
    for (const bool plain : {true, false}) {
        dialog.plainButton = plain;
        open({});
        dialog.show();
        EXPECT_EQ(dialog.browseButton()->isVisible(), !plain) << plain;
        EXPECT_EQ(dialog.bitmapNameEdit()->isVisible(), !plain) << plain;
        EXPECT_EQ(dialog.originalSizeBox()->isVisible(), !plain) << plain;
        EXPECT_TRUE(dialog.buttonNameEdit()->isVisible());
        dialog.hide();
    }
}

TEST_F(ButtonDialog, OriginalSizeBoxFollowsEnabledInput) {
    open({});
    QCheckBox* box = dialog.originalSizeBox();
    box->click();
    EXPECT_TRUE(dialog.originalSize);
    EXPECT_TRUE(readOnly(2) && readOnly(3));
    box->click();
    EXPECT_FALSE(dialog.originalSize);
    EXPECT_TRUE(readOnly(2) && readOnly(3)) << "the position edits were never enabled";

    dialog.position().enableInputButton()->click();
    EXPECT_TRUE(dialog.position().inputEnabled);
    box->click();
    EXPECT_TRUE(readOnly(2) && readOnly(3));
    EXPECT_FALSE(readOnly(0) || readOnly(1)) << "left and top stay writable";
    box->click();
    EXPECT_FALSE(dialog.originalSize);
    EXPECT_FALSE(readOnly(2) || readOnly(3));
}

TEST_F(ButtonDialog, OriginalSizeBoxStartsUncheckedAndIsNotExchanged) {
    open({});
    dialog.originalSizeBox()->click();
    dialog.putValuesToControls();
    EXPECT_TRUE(dialog.originalSizeBox()->isChecked());
    EXPECT_TRUE(dialog.originalSize);
    ButtonSettingsDialog fresh(dialogs);
    EXPECT_FALSE(fresh.originalSizeBox()->isChecked());
    EXPECT_FALSE(fresh.originalSize);
}

TEST_F(ButtonDialog, HotKeyButtonTakesTheEditsAndShowsTheCapturedCode) {
    open({5, "Old", "None", "", 0, 0x41});
    int captures = 0;
    dialog.captureHotKey = [&] {
        ++captures;
        EXPECT_EQ(dialog.buttonName, QStringLiteral("New")) << "the edits are taken first";
        return 0x8053;
    };
    dialog.buttonNameEdit()->setText(QStringLiteral("New"));
    dialog.hotKeyButton()->click();
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(dialog.hotKeyCode, 0x8053);
    EXPECT_EQ(dialog.hotKeyEdit()->text(), QStringLiteral("32851"));
    EXPECT_EQ(dialog.buttonNameEdit()->text(), QStringLiteral("New"));
    EXPECT_TRUE(dialogs.messages.empty());

    dialog.captureHotKey = [] { return 0; }; // capture window closed without a key
    dialog.hotKeyButton()->click();
    EXPECT_EQ(dialog.hotKeyEdit()->text(), QStringLiteral("0"));
}

TEST_F(ButtonDialog, HotKeyButtonWithoutCaptureOnlyExchangesValues) {
    open({5, "Old", "None", "", 0, 0x41});
    dialog.hotKeyEdit()->setText(QStringLiteral("-7"));
    dialog.hotKeyButton()->click();
    EXPECT_EQ(dialog.hotKeyCode, -7);
    EXPECT_EQ(dialog.hotKeyEdit()->text(), QStringLiteral("-7"));
}

TEST_F(ButtonDialog, HotKeyButtonPastABadNumberKeepsTheLaterEdits) {
    open({5, "Name", "None", "", 4, 0});
    dialog.captureHotKey = [] { return 0x74; };
    dialog.oemCodeEdit()->setText(QStringLiteral("12a"));
    dialog.position().lockBox()->setChecked(true);
    dialog.hotKeyButton()->click();
    EXPECT_EQ(messageTexts(), std::vector<QString>{notAnInteger});
    EXPECT_EQ(dialog.hotKeyCode, 0x74);
    EXPECT_EQ(dialog.position().lockChecked, 1);
    EXPECT_TRUE(dialog.position().lockBox()->isChecked());
    EXPECT_EQ(dialog.oemCodeEdit()->text(), QStringLiteral("4")) << "the value is shown again";
}

TEST_F(ButtonDialog, BadNumberOnOkShowsOneMessageAndStaysOpen) {
    open({5, "Name", "G0 X1", "pic.bmp", 0, 0});
    dialog.oemCodeEdit()->setText(QStringLiteral("12a"));
    EXPECT_EQ(pressOk(), stillOpen);
    ASSERT_EQ(messageTexts(), std::vector<QString>{notAnInteger});
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Ovra3Screen"));
    EXPECT_TRUE(dialog.bitmapNameConfirmed.isEmpty());
}

TEST_F(ButtonDialog, MinusSignsInOemAndHotKeyCodes) {
    open({32, "Name", "None", "", 0, 0});
    dialog.oemCodeEdit()->setText(QStringLiteral("-12"));
    dialog.hotKeyEdit()->setText(QStringLiteral("-1"));
    ASSERT_EQ(pressOk(), QDialog::Accepted);
    EXPECT_EQ(dialog.oemCode, -12);
    EXPECT_EQ(dialog.hotKeyCode, -1);
}

TEST_F(ButtonDialog, BrowseShowsTheChosenNameAndOkConfirmsIt) {
    open({0, "Name", "None", "old.bmp", 0, 0});
    dialog.browseBitmap = [](QString& target) {
        target = QStringLiteral("Buttons\\Start.bmp");
        return true;
    };
    dialog.buttonNameEdit()->setText(QStringLiteral("Typed"));
    dialog.browseButton()->click();
    EXPECT_EQ(dialog.bitmapNameEdit()->text(), QStringLiteral("Buttons\\Start.bmp"));
    EXPECT_EQ(dialog.bitmapNameShown, QStringLiteral("Buttons\\Start.bmp"));
    EXPECT_EQ(dialog.buttonNameEdit()->text(), QStringLiteral("Typed")) << "typed text stays";
    EXPECT_TRUE(dialog.bitmapNameConfirmed.isEmpty()) << "only OK confirms the name";
    ASSERT_EQ(pressOk(), QDialog::Accepted);
    EXPECT_EQ(dialog.bitmapNameConfirmed, QStringLiteral("Buttons\\Start.bmp"));
    EXPECT_EQ(dialog.buttonName, QStringLiteral("Typed"));
}

TEST_F(ButtonDialog, BrowseCancelledOrCancelLeavesTheConfirmedNameAlone) {
    open({0, "Name", "None", "old.bmp", 0, 0});
    dialog.browseBitmap = [](QString& target) {
        target = QStringLiteral("ignored.bmp");
        return false;
    };
    dialog.bitmapNameEdit()->setText(QStringLiteral("typed.bmp"));
    dialog.browseButton()->click();
    EXPECT_EQ(dialog.bitmapNameEdit()->text(), QStringLiteral("typed.bmp"));
    EXPECT_EQ(press(dialog.cancelButton()), QDialog::Rejected);
    EXPECT_TRUE(dialog.bitmapNameConfirmed.isEmpty());
}
