/*
 * Drives the properties launcher of a frame built by FrameFixture: it opens a JSON set,
 * double-clicks the design view or asks directly which control a point picks, then checks the
 * records. Scripted dialog handlers stand in for the user, and a dialog with no handler queued
 * comes back cancelled. The tests cover which control a point picks among overlapping, selected,
 * locked and other-screen ones. They also cover how the MDI and bitmap dialogs write a position
 * back, and the single warning raised when a hot key duplicates another on the same screen.
 */
#include "ControlSettingsLauncher.h"
#include "BitmapSelectDialog.h"
#include "BmpWriter.h"
#include "CaseName.h"
#include "ControlKind.h"
#include "FrameFixture.h"
#include "IntegerEdit.h"
#include "MdiSettingsDialog.h"
#include "PositionLockFields.h"

#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

class Properties : public FrameFixture {
protected:
    void open(const QByteArray& json) {
        // A fatal assertion inside a helper only returns from the helper, so a failed open still
        // lets the calling test run on.
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("set"), json)));
    }
    void doubleClick(const QPoint& at) {
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, at);
    }
    // Records which dialog kind each double click opened.
    std::vector<QString> opened;
    // Queues count handlers. Each one notes the title of the dialog it answers and rejects it, so
    // nothing is written back.
    void recordDialogs(int count) {
        for (int i = 0; i < count; ++i)
            dialogs.dialogHandlers.push_back([this](QDialog& dialog) {
                opened.push_back(dialog.windowTitle());
                return int(QDialog::Rejected);
            });
    }
};

TEST_F(Properties, SmallestControlUnderTheDoubleClickOpensWhicheverWasPlacedLast) {
    open(R"({"controls": [{"kind": 9, "screenNumber": 1, "rect": [0, 0, 30, 30]},
                          {"kind": 3, "screenNumber": 1, "rect": [0, 0, 300, 300]}]})");
    recordDialogs(2);
    // (10, 10) lies inside both rects, and the dialog of the smaller, first-placed 30 by 30
    // control opens. (100, 100) lies only in the 300 by 300 one.
    doubleClick({10, 10});
    doubleClick({100, 100});
    EXPECT_EQ(opened,
              (std::vector<QString>{QStringLiteral("设置MDI"), QStringLiteral("选择位图")}));
    // Neither double click leaves a control selected.
    EXPECT_TRUE(selected().empty());
}

TEST_F(Properties, TwoSelectedControlsOpenNothingAndLeaveTheDocumentUnmodified) {
    open(R"({"controls": [{"kind": 9, "screenNumber": 1, "rect": [0, 0, 30, 30]},
                          {"kind": 9, "screenNumber": 1, "rect": [100, 0, 130, 30]}]})");
    editor().addToSelection(idOf(control(0)));
    editor().addToSelection(idOf(control(1)));
    // With two controls selected, no control is picked and 0 is reported.
    EXPECT_EQ(frame.properties().controlForPropertiesAt({10, 10}), 0u);
    EXPECT_EQ(selected().size(), 2u);
    ASSERT_FALSE(doc().isModified());
    // Only the double-click event is sent, without the press and release that QTest::mouseDClick
    // adds, so the two-control selection is not disturbed before the checks.
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view().viewport(), &press);
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(dialogs.dialogsRun, 0);
}

TEST_F(Properties, LockedControlsOpenButHandlesAndOtherScreensDoNot) {
    open(
        R"({"controls": [{"kind": 9, "screenNumber": 1, "locked": true, "rect": [100, 100, 200, 140]},
                          {"kind": 9, "screenNumber": 0, "rect": [400, 400, 500, 440]}]})");
    EXPECT_EQ(frame.properties().controlForPropertiesAt({150, 120}), idOf(control(0)));
    // x 202 is just past the right edge at 200, where the control's handle lies, so it is not a
    // hit.
    EXPECT_EQ(frame.properties().controlForPropertiesAt({202, 120}), 0u) << "a handle";
    EXPECT_EQ(frame.properties().controlForPropertiesAt({450, 420}), 0u) << "persistent";
    // Switching to the other screen makes the screen-0 control pickable.
    triggerAction(frame, "persistentScreen");
    EXPECT_EQ(frame.properties().controlForPropertiesAt({450, 420}), idOf(control(1)));
}

TEST_F(Properties, MdiDialogWritesThePositionBackOnlyWhenChanged) {
    open(
        R"({"controls": [{"kind": 9, "screenNumber": 1, "rect": [-2147483648, 0, 2147483647, 25]}]})");
    frame.properties().editProperties(idOf(control(0))); // cancelled: nothing may change
    // The extreme left is written as -2147483647 - 1 because 2147483648 on its own is not an int.
    // The whole rect must survive the cancelled dialog unchanged.
    EXPECT_EQ(control(0).rect, (Rect{-2147483647 - 1, 0, 2147483647, 25}));
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        auto& mdi = dynamic_cast<MdiSettingsDialog&>(dialog);
        mdi.position().enableInputButton()->click();
        mdi.position().edit(0)->setText(QStringLiteral("10"));
        // Edit 2 holds the width: left 10 plus 370 gives the right edge of 380 expected below.
        mdi.position().edit(2)->setText(QStringLiteral("370"));
        mdi.position().lockBox()->setChecked(true);
        return ovra::test::pressOk(mdi);
    });
    frame.properties().editProperties(idOf(control(0)));
    EXPECT_EQ(control(0).rect, (Rect{10, 0, 380, 25}));
    EXPECT_TRUE(control(0).locked);
}

struct OriginalSizeCase {
    const char* what;
    const char* name;
    Rect expected;
};

class PropertiesOriginalSize : public Properties,
                               public testing::WithParamInterface<OriginalSizeCase> {};

TEST_P(PropertiesOriginalSize, BmpImagesGiveTheirOwnSizeAndOthersKeepTheDialogs) {
    // The same 100 by 50 picture is written as a 24-bit BMP and as a PNG in the set's Bitmaps
    // folder.
    QDir(dir.path()).mkpath(QStringLiteral("Bitmaps"));
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::green);
    test::writeFile(dir.filePath(QStringLiteral("Bitmaps/pic.bmp")), test::bmp24(image));
    image.save(dir.filePath(QStringLiteral("Bitmaps/pic.png")));
    open(R"({"controls": [{"kind": 3, "screenNumber": 1, "rect": [10, 20, 60, 70]}]})");
    const QString name = QString::fromLatin1(GetParam().name);
    dialogs.dialogHandlers.push_back([name](QDialog& dialog) {
        auto& select = dynamic_cast<BitmapSelectDialog&>(dialog);
        select.nameEdit()->setPlainText(name);
        select.originalSizeBox()->click();
        return ovra::test::pressOk(select);
    });
    frame.properties().editProperties(idOf(control(0)));
    EXPECT_EQ(control(0).bitmapName, QByteArray(GetParam().name));
    // Only the BMP supplies its size. Left and top stay at 10 and 20, and right and bottom become
    // 10 + 100 = 110 and 20 + 50 = 70. The PNG and the missing file keep 60 and 70.
    EXPECT_EQ(control(0).rect, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertiesOriginalSize,
                         testing::Values(OriginalSizeCase{"Bmp", "pic.bmp", {10, 20, 110, 70}},
                                         OriginalSizeCase{"Png", "pic.png", {10, 20, 60, 70}},
                                         OriginalSizeCase{"Missing", "gone.bmp", {10, 20, 60, 70}}),
                         [](const auto& info) { return std::string(info.param.what); });

struct HotKeyCase {
    const char* what;
    qint32 otherKind;
    const char* otherName;
    qint32 otherScreen;
    const char* description; // nullptr: no warning
};

class PropertiesHotKey : public Properties, public testing::WithParamInterface<HotKeyCase> {};

TEST_P(PropertiesHotKey, DuplicateOnTheSameScreenIsReportedOnce) {
    open(
        R"({"controls": [{"kind": 9, "screenNumber": 1, "hotKeyCode": 116, "rect": [0, 0, 50, 20]}]})");
    ControlRecord other;
    other.kind = GetParam().otherKind;
    other.screenNumber = GetParam().otherScreen;
    other.hotKeyCode = 116;
    other.functionCode = 7;
    other.oemCode = 3;
    // Both names get the same text, so whichever one the description uses for this kind is set.
    other.buttonName = GetParam().otherName;
    other.bitmapName = GetParam().otherName;
    other.rect = {100, 40, 300, 80};
    // A second record with the same code, otherwise left at its defaults; the checks allow no more
    // than one message however many records match.
    ControlRecord secondMatch;
    secondMatch.hotKeyCode = 116;
    controls().appendControls(QStringLiteral("add"),
                              {{controls().newId(), other}, {controls().newId(), secondMatch}});

    dialogs.dialogHandlers.push_back([](QDialog& dialog) { return ovra::test::pressOk(dialog); });
    // Pressing OK on the first control's dialog keeps its hot key and runs the duplicate check.
    EXPECT_TRUE(frame.properties().openPropertiesAt({10, 10}));
    if (!GetParam().description) {
        EXPECT_TRUE(dialogs.messages.empty());
        return;
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Warning setting Hotkey"));
    EXPECT_EQ(dialogs.messages[0].icon, QMessageBox::Warning);
    // The message gives the other control's function and OEM codes, and its left and top, 100 and
    // 40, taken from its rect.
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("The hotkey just set up duplicates another on:\n\n%1\nFunction = 7 "
                             "OEM code = 3 \nat X = 100 Y = 40")
                  .arg(QString::fromUtf8(GetParam().description)));
}

// An unnamed kind gives an empty description, and a match on screen 0 gives no warning at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesHotKey,
    testing::Values(HotKeyCase{"Dro", ControlKind::Dro, "None", 1, "DRO"},
                    HotKeyCase{"Button", ControlKind::Button, "Start", 1, "Button 'Start'"},
                    HotKeyCase{"BitmapButton", ControlKind::BitmapButton, "go.bmp", 1,
                               "Bitmap button 'go.bmp'"},
                    HotKeyCase{"OtherKind", ControlKind::Label, "x", 1, ""},
                    HotKeyCase{"Persistent", ControlKind::Dro, "None", 0, nullptr}),
    [](const auto& info) { return std::string(info.param.what); });
