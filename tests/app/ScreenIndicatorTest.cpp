#include "CaseName.h"
#include "FrameFixture.h"
#include "IntegerEdit.h"
#include "PageDialog.h"
#include "SurfaceIndicators.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QToolBar>

using namespace ovra;
using ovra::test::actionNamed;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {
// Screens with a tool-bar button.
constexpr qint32 persistent = 0;
constexpr qint32 screen1 = 1;
constexpr qint32 screen3 = 3;
constexpr qint32 screen7 = 7;
constexpr qint32 screen50 = 50;
constexpr qint32 noButton = -1;

const QByteArray oneDro = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "rect": [10, 20, 210, 60]}]})";
} // namespace

class ScreenIndicator;

struct ScreenCase {
    const char* what;
    std::function<void(ScreenIndicator&)> steps;
    qint32 pressedButton; // the screen whose button shows pressed
    const char* statusText;
};

class ScreenIndicator : public FrameFixture, public testing::WithParamInterface<ScreenCase> {
public:
    QWidget* buttonOf(qint32 screen) {
        auto* toolBar = frame.findChild<QToolBar*>(QStringLiteral("toolBar"));
        return toolBar->widgetForAction(frame.commands().screenAction(screen));
    }
    // Clicks the tool-bar button of a screen as the user would.
    void clickButton(qint32 screen) {
        QWidget* button = buttonOf(screen);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Toggles the button as a screen reader or another assistive tool does.
    void toggleButton(qint32 screen) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(buttonOf(screen));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->actionInterface(), nullptr);
        button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    void typePage(const QString& text) {
        dialogs.dialogHandlers.push_back([text](QDialog& dialog) {
            auto& page = dynamic_cast<PageDialog&>(dialog);
            page.pageEdit()->setText(text);
            return ovra::test::pressOk(page);
        });
        triggerAction(frame, "pageDialog");
    }
    void openSet() {
        dialogs.fileNames.push_back(writeSet(QStringLiteral("one.set"), oneDro));
        triggerAction(frame, "fileOpen");
    }
    void placeAndSaveAs() {
        place(ControlKind::Dro, QPoint(10, 10));
        dialogs.fileNames.push_back(dir.filePath(QStringLiteral("s.set")));
        triggerAction(frame, "fileSaveAs");
        EXPECT_FALSE(doc().isModified());
    }
    std::vector<qint32> pressedScreenButtons() {
        std::vector<qint32> pressed;
        for (qint32 screen = 0; screen <= 50; ++screen) {
            const QAction* button = frame.commands().screenAction(screen);
            if (button && button->isChecked())
                pressed.push_back(screen);
        }
        return pressed;
    }
};

TEST_P(ScreenIndicator, PressesTheButtonOfTheScreenAndNamesItInTheStatusBar) {
    GetParam().steps(*this);
    const qint32 expected = GetParam().pressedButton;
    EXPECT_EQ(pressedScreenButtons(),
              expected == noButton ? std::vector<qint32>{} : std::vector<qint32>{expected});
    EXPECT_EQ(frame.indicators().screenText(), QString::fromUtf8(GetParam().statusText));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenIndicator,
    testing::Values(
        ScreenCase{"AtStart", [](ScreenIndicator&) {}, screen1, "当前屏幕: #1"},
        ScreenCase{"ScreenThreeButton", [](ScreenIndicator& t) { t.clickButton(screen3); }, screen3,
                   "当前屏幕: #3"},
        ScreenCase{"PersistentButton", [](ScreenIndicator& t) { t.clickButton(persistent); },
                   persistent, "当前屏幕: persistent控件"},
        ScreenCase{"ScreenFiftyButtonTwice",
                   [](ScreenIndicator& t) {
                       t.clickButton(screen50);
                       t.clickButton(screen50);
                   },
                   screen50, "当前屏幕: #50"},
        ScreenCase{"ScreenThreeToggledByAnAssistiveTool",
                   [](ScreenIndicator& t) { t.toggleButton(screen3); }, screen3, "当前屏幕: #3"},
        ScreenCase{"ScreenFiftyToggledByAnAssistiveTool",
                   [](ScreenIndicator& t) { t.toggleButton(screen50); }, screen50, "当前屏幕: #50"},
        ScreenCase{"PressedButtonToggledByAnAssistiveToolStaysPressed",
                   [](ScreenIndicator& t) {
                       t.toggleButton(persistent);
                       t.toggleButton(persistent);
                   },
                   persistent, "当前屏幕: persistent控件"},
        ScreenCase{"PageDialogScreenWithoutButton",
                   [](ScreenIndicator& t) {
                       t.clickButton(screen3);
                       t.typePage(QStringLiteral("99"));
                   },
                   noButton, "当前屏幕: #99"},
        ScreenCase{"PageDialogScreenWithButton",
                   [](ScreenIndicator& t) { t.typePage(QStringLiteral("7")); }, screen7,
                   "当前屏幕: #7"},
        ScreenCase{"OpenShowsScreenOne",
                   [](ScreenIndicator& t) {
                       t.clickButton(screen3);
                       t.openSet();
                   },
                   screen1, "当前屏幕: #1"},
        ScreenCase{"SaveKeepsTheScreen",
                   [](ScreenIndicator& t) {
                       t.clickButton(screen7);
                       t.placeAndSaveAs();
                   },
                   screen7, "当前屏幕: #7"}),
    [](const auto& info) { return std::string(info.param.what); });

class ScreenButtons : public ScreenIndicator {};

// One switch per press, whichever way the button is pressed; pressing the shown screen's
// button switches nothing.
TEST_F(ScreenButtons, SwitchTheScreenOncePerPress) {
    QSignalSpy switches(&view(), &DesignView::captionChanged);
    clickButton(screen3);
    EXPECT_EQ(switches.size(), 1);
    toggleButton(screen7);
    EXPECT_EQ(switches.size(), 2);
    EXPECT_EQ(editor().currentScreen(), 7);
    clickButton(screen7);
    toggleButton(screen7);
    EXPECT_EQ(switches.size(), 2);
    EXPECT_EQ(pressedScreenButtons(), std::vector<qint32>{screen7});
}

// Screen 50's button shows only a picture; assistive tools still have a name to read out.
TEST_F(ScreenButtons, EveryButtonHasANameForAssistiveTools) {
    for (const int screen : {0, 1, 15, 50}) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(buttonOf(screen));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->text(QAccessible::Name).isEmpty()) << screen;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(buttonOf(screen50))->text(QAccessible::Name),
              QStringLiteral("编辑#50屏幕"));
    EXPECT_TRUE(frame.commands().screenAction(screen50)->text().isEmpty());
}

class SelectionIndicator : public FrameFixture {};

TEST_F(SelectionIndicator, ShowsWhereTheOneSelectedControlIs) {
    place(ControlKind::Dro, QPoint(100, 60));
    place(ControlKind::Dro, QPoint(100, 200));
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* text;
    };
    const Step steps[] = {
        {"nothing selected", [] {}, ""},
        {"a click selects one", [&] { click(QPoint(150, 70)); }, "位置: 100, 60  大小: 200 x 40"},
        {"an arrow key moves it", [&] { QTest::keyClick(view().viewport(), Qt::Key_Right); },
         "位置: 101, 60  大小: 200 x 40"},
        {"a second one joins", [&] { click(QPoint(150, 210), Qt::ShiftModifier); }, ""},
        {"a click on the empty surface", [&] { click(QPoint(600, 500)); }, ""},
        {"a click on the second alone", [&] { click(QPoint(150, 210)); },
         "位置: 100, 200  大小: 200 x 40"},
        {"another screen", [&] { triggerAction(frame, "screen3"); }, ""},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(frame.indicators().selectionText(), QString::fromUtf8(step.text)) << step.what;
    }
}
