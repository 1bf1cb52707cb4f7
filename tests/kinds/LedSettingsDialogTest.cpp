#include "LedSettingsDialog.h"
#include "CaseName.h"
#include "DialogChecks.h"
#include "IndexedRadioGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace ovra;
using namespace ovra::test;

class LedDialog : public testing::Test {
protected:
    ScriptedDialogs dialogs;
    LedSettingsDialog dialog{dialogs};

    void SetUp() override { dialog.putValuesToControls(); }

    QLabel* heading(const QString& text) {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    }
};

TEST_F(LedDialog, OpensWithNoSignalGreenAndEverythingOff) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("LED 设置"));
    dialog.putValuesToControls();
    EXPECT_EQ(dialog.signalGroup().index(), -1);
    EXPECT_EQ(dialog.colourGroup().index(), 0);
    EXPECT_FALSE(dialog.flashingBox()->isChecked());
    EXPECT_FALSE(dialog.redGreenBox()->isChecked());
    EXPECT_EQ(dialog.oemCodeEdit()->text(), QStringLiteral("0"));
    ASSERT_EQ(pressOk(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.functionCode, -1) << "OK without a signal stores none";
    EXPECT_EQ(dialog.ledColour, 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The controller reads the signal as the position of its button: spot checks at the section
// borders and at the captions that are easy to get wrong.
TEST_F(LedDialog, SignalButtonsStandInTheControllersOrder) {
    IndexedRadioGroup& signalButtons = dialog.signalGroup();
    ASSERT_EQ(signalButtons.size(), 57);
    const std::pair<int, const char*> spots[] = {
        {0, "急停"},        {6, "ToolChg"},  {15, "SoftLimit"}, {16, "机床坐标"}, {17, "CV 模式"},
        {20, "点动绝对值"}, {21, "Active1"}, {25, "数字化"},    {27, "LimitOV"},  {45, "CHome"},
        {46, "Enable1"},    {52, "Extern1"}, {55, "数字化"},    {56, "OEM代码"}};
    for (const auto& [index, caption] : spots)
        EXPECT_EQ(signalButtons.button(index)->text(), QString::fromUtf8(caption)) << index;
    for (int index = 0; index < signalButtons.size(); ++index) {
        signalButtons.button(index)->click();
        ASSERT_EQ(pressOk(dialog), QDialog::Accepted);
        EXPECT_EQ(dialog.functionCode, index);
    }
}

TEST_F(LedDialog, SectionHeadingsStandAboveTheirSignalsInsideTheSignalFrame) {
    dialog.show();
    const auto* frame = qobject_cast<QGroupBox*>(dialog.signalGroup().button(0)->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), QStringLiteral("信号"));
    const struct {
        const char* title;
        int first;
        int last;
    } sections[] = {{"条件", 0, 20}, {"输入", 21, 45}, {"输出", 46, 56}};
    int previousBottom = -1;
    for (const auto& section : sections) {
        QLabel* label = heading(QString::fromUtf8(section.title));
        ASSERT_NE(label, nullptr) << section.title;
        EXPECT_EQ(label->parentWidget(), frame);
        EXPECT_GT(label->y(), previousBottom) << section.title;
        for (int index = section.first; index <= section.last; ++index) {
            const QRadioButton* button = dialog.signalGroup().button(index);
            EXPECT_GT(button->y(), label->geometry().bottom()) << index;
            previousBottom = std::max(previousBottom, button->geometry().bottom());
        }
    }
}

TEST_F(LedDialog, FitsA1024By768Screen) {
    dialog.show();
    // Room left for the window frame and title bar.
    EXPECT_LE(dialog.width(), 1000);
    EXPECT_LE(dialog.height(), 720);
    for (int index = 0; index < 57; ++index) {
        const QRadioButton* button = dialog.signalGroup().button(index);
        EXPECT_GE(button->width(), button->sizeHint().width()) << "caption cut: " << index;
    }
}

TEST_F(LedDialog, ValuesRoundTripThroughTheControls) {
    dialog.functionCode = 30;
    dialog.ledColour = 1;
    dialog.ledFlashing = 1;
    dialog.ledRedGreen = 1;
    dialog.oemCode = -12;
    setPosition(dialog.position(), 5, 6, 16, 16, 1);
    dialog.putValuesToControls();
    EXPECT_TRUE(dialog.signalGroup().button(30)->isChecked());
    EXPECT_TRUE(dialog.colourGroup().button(1)->isChecked());
    EXPECT_TRUE(dialog.flashingBox()->isChecked());
    EXPECT_TRUE(dialog.redGreenBox()->isChecked());
    EXPECT_EQ(dialog.oemCodeEdit()->text(), QStringLiteral("-12"));

    dialog.colourGroup().button(2)->click();
    dialog.signalGroup().button(56)->click();
    dialog.flashingBox()->setChecked(false);
    dialog.oemCodeEdit()->setText(QStringLiteral("-5"));
    ASSERT_EQ(pressOk(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.ledColour, 2) << "黄色 is the third colour";
    EXPECT_EQ(dialog.functionCode, 56);
    EXPECT_EQ(dialog.ledFlashing, 0);
    EXPECT_EQ(dialog.ledRedGreen, 1);
    EXPECT_EQ(dialog.oemCode, -5) << "a minus sign is allowed";
    EXPECT_EQ(positionOf(dialog.position()), (std::vector<qint32>{5, 6, 16, 16, 1}));
}

TEST_F(LedDialog, ColoursAndTextsCarryTheirCaptions) {
    const char* const colours[] = {"绿色", "红色", "黄色"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.colourGroup().button(i)->text(), QString::fromUtf8(colours[i]));
    EXPECT_EQ(dialog.flashingBox()->text(), QStringLiteral("活动时指示灯闪烁状态"));
    EXPECT_EQ(dialog.redGreenBox()->text(), QStringLiteral("红/绿LED"));
    for (const char* text : {"指示灯处于活动状态时将会显示:", "when its signal is active."})
        EXPECT_NE(heading(QString::fromUtf8(text)), nullptr) << text;
}

struct OemCase {
    const char* what;
    int signal; // -1 chooses none
    qint32 code;
    bool informs;
};

void PrintTo(const OemCase& oemCase, std::ostream* out) {
    *out << oemCase.what;
}

class LedOemCode : public LedDialog, public testing::WithParamInterface<OemCase> {};

TEST_P(LedOemCode, InformsOnlyWhenACodeIsGivenWithoutItsSignalAndStillCloses) {
    if (GetParam().signal >= 0)
        dialog.signalGroup().button(GetParam().signal)->click();
    dialog.oemCodeEdit()->setText(QString::number(GetParam().code));
    EXPECT_EQ(pressOk(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.oemCode, GetParam().code) << "kept as entered";
    if (!GetParam().informs) {
        EXPECT_TRUE(dialogs.messages.empty());
        return;
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const ScriptedDialogs::Message& message = dialogs.messages[0];
    EXPECT_EQ(message.text,
              QStringLiteral("You have not checked 'OEM code' so the code value will be ignored"));
    EXPECT_EQ(message.caption, QStringLiteral("Ovra3Screen"));
    EXPECT_EQ(message.icon, QMessageBox::NoIcon);
    EXPECT_EQ(message.buttons, QMessageBox::Ok);
}

INSTANTIATE_TEST_SUITE_P(Cases, LedOemCode,
                         testing::Values(OemCase{"OEM code signal, code 0", 56, 0, false},
                                         OemCase{"OEM code signal with a code", 56, 7, false},
                                         OemCase{"other signal, code 0", 3, 0, false},
                                         OemCase{"other signal with a code", 3, 7, true},
                                         OemCase{"negative code", 0, -1, true},
                                         OemCase{"no signal with a code", -1, 7, true}),
                         NameFromWhat());

struct BadCodeCase {
    const char* what;
    const char* code;
};

void PrintTo(const BadCodeCase& badCase, std::ostream* out) {
    *out << badCase.what;
}

class LedBadOemCode : public LedDialog, public testing::WithParamInterface<BadCodeCase> {};

TEST_P(LedBadOemCode, KeepsTheDialogOpenWithOneMessageAndNoValueTaken) {
    dialog.oemCode = 4;
    dialog.putValuesToControls();
    dialog.signalGroup().button(56)->click();
    dialog.redGreenBox()->setChecked(true);
    dialog.oemCodeEdit()->setText(QString::fromUtf8(GetParam().code));
    EXPECT_EQ(pressOk(dialog), QDialog::Rejected);
    expectOneIntegerMessage(dialogs);
    EXPECT_EQ(dialog.oemCode, 4);
    EXPECT_EQ(dialog.functionCode, -1);
    EXPECT_EQ(dialog.ledRedGreen, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LedBadOemCode,
                         testing::Values(BadCodeCase{"empty", ""}, BadCodeCase{"minus only", "-"},
                                         BadCodeCase{"letters", "abc"},
                                         BadCodeCase{"fraction", "1.5"},
                                         BadCodeCase{"beyond 32 bits", "2147483648"}),
                         NameFromWhat());
