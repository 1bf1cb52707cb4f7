// The values of the label, G-code list, toolpath and joystick dialogs.
#include "CaseName.h"
#include "DialogChecks.h"
#include "GcodeListSettingsDialog.h"
#include "IndexedRadioGroup.h"
#include "JoystickSettingsDialog.h"
#include "LabelSettingsDialog.h"
#include "ToolpathSettingsDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace ovra;
using namespace ovra::test;

namespace {

bool hasLabel(QWidget& dialog, const QString& text) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

void expectCaptions(IndexedRadioGroup& group, const std::vector<const char*>& captions) {
    ASSERT_EQ(group.size(), int(captions.size()));
    for (int i = 0; i < group.size(); ++i)
        EXPECT_EQ(group.button(i)->text(), QString::fromUtf8(captions[i])) << i;
}

} // namespace

class KindDialog : public testing::Test {
protected:
    ScriptedDialogs dialogs;
};

TEST_F(KindDialog, LabelStartsAsLabelAndTakesAnyTextOnOk) {
    LabelSettingsDialog dialog(dialogs);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置符号标签"));
    EXPECT_TRUE(hasLabel(dialog, QStringLiteral("标签文本:")));
    ASSERT_NE(dialog.findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), QStringLiteral("位置/大小"));
    dialog.putValuesToControls();
    EXPECT_EQ(dialog.textEdit()->text(), QStringLiteral("Label"));
    for (const QString& text : {QStringLiteral("主轴转速"), QString()}) {
        dialog.textEdit()->setText(text);
        ASSERT_EQ(pressOk(dialog), QDialog::Accepted);
        EXPECT_EQ(dialog.labelText, text);
    }
}

TEST_F(KindDialog, GcodeListStartsWithTenLinesAndTakesAnyInteger) {
    GcodeListSettingsDialog dialog(dialogs);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("G代码列表设置"));
    EXPECT_TRUE(hasLabel(dialog, QStringLiteral("行号:")));
    EXPECT_EQ(dialog.lineCount, 10);
    dialog.putValuesToControls();
    EXPECT_EQ(dialog.lineCountEdit()->text(), QStringLiteral("10"));
    for (const qint32 count : {3, 0, -4}) {
        dialog.lineCountEdit()->setText(QString::number(count));
        ASSERT_EQ(pressOk(dialog), QDialog::Accepted) << "no range is checked: " << count;
        EXPECT_EQ(dialog.lineCount, count);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(KindDialog, GcodeListRefusesALineCountThatIsNotAnInteger) {
    GcodeListSettingsDialog dialog(dialogs);
    dialog.lineCount = 6;
    setPosition(dialog.position(), 0, 0, 400, 300, 0);
    dialog.putValuesToControls();
    dialog.lineCountEdit()->setText(QStringLiteral("ten"));
    dialog.position().lockBox()->setChecked(true);
    EXPECT_EQ(pressOk(dialog), QDialog::Rejected);
    expectOneIntegerMessage(dialogs);
    EXPECT_EQ(dialog.lineCount, 6);
    EXPECT_EQ(dialog.position().lockChecked, 0);
}

TEST_F(KindDialog, ToolpathStoresThePositionOfTheChosenPlane) {
    ToolpathSettingsDialog dialog(dialogs);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置刀路的类型"));
    expectCaptions(dialog.planeGroup(), {"X-Y", "X-Z", "Y-Z", "自动 车床/铣床"});
    dialog.putValuesToControls();
    for (int plane = 0; plane < 4; ++plane) {
        dialog.planeGroup().button(plane)->click();
        ASSERT_EQ(pressOk(dialog), QDialog::Accepted);
        EXPECT_EQ(dialog.functionCode, plane);
    }
    dialog.putValuesToControls();
    EXPECT_TRUE(dialog.planeGroup().button(3)->isChecked());
}

TEST_F(KindDialog, NewToolpathOpensWithNoPlaneAndKeepsNoneOnOk) {
    ToolpathSettingsDialog dialog(dialogs);
    EXPECT_EQ(dialog.functionCode, -1);
    EXPECT_EQ(dialog.position().lockChecked, 0);
    dialog.putValuesToControls();
    EXPECT_EQ(dialog.planeGroup().index(), -1);
    ASSERT_EQ(pressOk(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.functionCode, -1);
}

TEST_F(KindDialog, ToolpathFromARecordShowsItsPlaneAndLock) {
    ToolpathSettingsDialog dialog(dialogs);
    dialog.functionCode = 2;
    setPosition(dialog.position(), 1, 2, 400, 300, 1);
    dialog.putValuesToControls();
    EXPECT_TRUE(dialog.planeGroup().button(2)->isChecked());
    EXPECT_TRUE(dialog.position().lockBox()->isChecked());
    ASSERT_EQ(pressOk(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.functionCode, 2);
    EXPECT_EQ(positionOf(dialog.position()), (std::vector<qint32>{1, 2, 400, 300, 1}));
}

class JoystickDialog : public KindDialog {
protected:
    JoystickSettingsDialog dialog{dialogs};
};

TEST_F(JoystickDialog, GroupsOfferTheSixAxesInOrder) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("摇杆设置"));
    const std::vector<const char*> axes = {"X 轴", "Y 轴", "Z 轴", "A 轴", "B 轴", "C 轴"};
    expectCaptions(dialog.horizontalGroup(), axes);
    expectCaptions(dialog.verticalGroup(), axes);
    EXPECT_EQ(dialog.horizontalGroup().button(0)->parentWidget()->property("title").toString(),
              QStringLiteral("水平轴的运动"));
    EXPECT_EQ(dialog.verticalGroup().button(0)->parentWidget()->property("title").toString(),
              QStringLiteral("垂直轴的运动"));
}

TEST_F(JoystickDialog, StartsWithNoAxisAndShowsTheRecordsAxes) {
    EXPECT_EQ(dialog.joystickHorizontalAxis, -1);
    EXPECT_EQ(dialog.joystickVerticalAxis, -1);
    EXPECT_EQ(dialog.position().lockChecked, 0);
    dialog.joystickHorizontalAxis = 0; // a new joystick: X horizontal, Y vertical
    dialog.joystickVerticalAxis = 1;
    dialog.putValuesToControls();
    EXPECT_TRUE(dialog.horizontalGroup().button(0)->isChecked());
    EXPECT_TRUE(dialog.verticalGroup().button(1)->isChecked());
    ASSERT_EQ(pressOk(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.joystickHorizontalAxis, 0);
    EXPECT_EQ(dialog.joystickVerticalAxis, 1);
}

TEST_F(JoystickDialog, TheSameAxisInBothGroupsIsStoredAsChosen) {
    dialog.putValuesToControls();
    dialog.horizontalGroup().button(5)->click();
    dialog.verticalGroup().button(5)->click();
    EXPECT_TRUE(dialog.horizontalGroup().button(5)->isChecked()) << "the groups are separate";
    ASSERT_EQ(pressOk(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.joystickHorizontalAxis, 5);
    EXPECT_EQ(dialog.joystickVerticalAxis, 5);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(JoystickDialog, CancelButtonLeavesTheAxesUnchanged) {
    dialog.joystickHorizontalAxis = 3;
    dialog.joystickVerticalAxis = 4;
    dialog.putValuesToControls();
    dialog.horizontalGroup().button(0)->click();
    dialog.verticalGroup().button(0)->click();
    QAbstractButton* cancel = buttonCaptioned(dialog, QStringLiteral("取消"));
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.joystickHorizontalAxis, 3);
    EXPECT_EQ(dialog.joystickVerticalAxis, 4);
}
