/*
 * Drives the settings dialogs of the design frame through the fixture: each test opens a small set
 * written from JSON, or places a control with `arm` and `click`, then queues a handler for the
 * dialog it expects. It then opens the properties, and finally checks the stored control fields
 * and the preview or rendered surface. A handler is queued before the call that opens its dialog;
 * nested dialogs, such as a hot-key capture or colour picker, get theirs from inside the outer
 * handler, just before the click that opens them. Each handler's return value is taken as the
 * dialog's result.
 */
#include "ButtonPreview.h"
#include "ButtonSettingsDialog.h"
#include "CaseName.h"
#include "ColourSettingsDialog.h"
#include "DesignScene.h"
#include "DroPreview.h"
#include "DroSettingsDialog.h"
#include "FrameFixture.h"
#include "GcodeListSettingsDialog.h"
#include "HotKeyCaptureDialog.h"
#include "IndexedRadioGroup.h"
#include "IntegerEdit.h"
#include "JoystickSettingsDialog.h"
#include "LedPreview.h"
#include "LedSettingsDialog.h"
#include "ControlSettingsLauncher.h"
#include "ScriptEdit.h"
#include "ToolpathSettingsDialog.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::pressOk;
using ovra::test::triggerAction;

class PropertyEditing : public FrameFixture {
protected:
    // Writes the JSON to a set file and opens it as the current document; the test stops here if
    // opening fails.
    void open(const QByteArray& json) {
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("set"), json)));
    }
    // Wraps a typed handler so the fixture can call it with a plain `QDialog`; the reference
    // `dynamic_cast` throws `std::bad_cast` if the dialog that opens is of another type.
    template <typename Dialog> void onDialog(std::function<int(Dialog&)> handler) {
        dialogs.dialogHandlers.push_back(
            [handler](QDialog& dialog) { return handler(dynamic_cast<Dialog&>(dialog)); });
    }
    // Takes the control by its position in the set and opens its properties by id.
    void edit(int index) { frame.properties().editProperties(idOf(control(index))); }
};

TEST_F(PropertyEditing, ButtonEditedCancelledAndEditedAgainKeepsItsValues) {
    open(R"({"controls": [{"kind": 4, "screenNumber": 1, "rect": [10, 10, 70, 30]}]})");
    onDialog<ButtonSettingsDialog>([](ButtonSettingsDialog& d) {
        EXPECT_EQ(d.functions().index(), -1) << "a new button has no function";
        d.functions().setIndex(34);
        d.buttonNameEdit()->setText(QStringLiteral("Cycle Start"));
        d.scriptEdit()->setPlainText(QStringLiteral("a\nb"));
        return pressOk(d);
    });
    // The first round sets values and accepts; the cancelled second round must not disturb them,
    // which the third round reads back.
    edit(0);
    onDialog<ButtonSettingsDialog>([](ButtonSettingsDialog& d) {
        d.buttonNameEdit()->setText(QStringLiteral("typed then cancelled"));
        d.reject();
        return int(QDialog::Rejected);
    });
    edit(0);
    onDialog<ButtonSettingsDialog>([](ButtonSettingsDialog& d) {
        EXPECT_EQ(d.buttonNameEdit()->text(), QStringLiteral("Cycle Start"));
        EXPECT_EQ(d.functions().index(), 34);
        return pressOk(d);
    });
    edit(0);
    EXPECT_EQ(control(0).buttonName, "Cycle Start");
    EXPECT_EQ(control(0).functionCode, 34);
    EXPECT_EQ(control(0).scriptText, "a\nb");
    // The button was never given a bitmap, so this checks the stored default after accepting.
    EXPECT_EQ(control(0).bitmapName, "None");
    EXPECT_EQ(static_cast<ButtonPreview&>(*previewOf(control(0))).windowText(), "Cycle Start");
}

TEST_F(PropertyEditing, HotKeySetThenOkWarnsAboutTheDro) {
    open(R"({"controls": [{"kind": 1, "screenNumber": 1, "hotKeyCode": 116, "functionCode": 3,
                           "oemCode": 0, "rect": [100, 40, 300, 80]},
                          {"kind": 4, "screenNumber": 1, "rect": [10, 10, 70, 30]}]})");
    // The hot-key handler is queued here, inside the button handler, because the capture dialog
    // only opens on the click below.
    onDialog<ButtonSettingsDialog>([this](ButtonSettingsDialog& d) {
        onDialog<HotKeyCaptureDialog>([](HotKeyCaptureDialog& capture) {
            capture.show();
            // F5 arrives as 116 (0x74), the same hot key the DRO already holds, so accepting
            // triggers the duplicate warning.
            QTest::keyClick(&capture, Qt::Key_F5);
            return capture.result();
        });
        d.hotKeyButton()->click();
        EXPECT_EQ(d.hotKeyEdit()->text(), QStringLiteral("116"));
        return pressOk(d);
    });
    // The point (40, 20) lies inside the button's rect [10, 10, 70, 30], not the DRO at [100, 40,
    // …], so the button's dialog opens.
    EXPECT_TRUE(frame.properties().openPropertiesAt({40, 20}));
    EXPECT_EQ(control(1).hotKeyCode, 0x74);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("The hotkey just set up duplicates another on:\n\nDRO\nFunction = 3 "
                             "OEM code = 0 \nat X = 100 Y = 40"));
}

TEST_F(PropertyEditing, DroFormatShowsAtOnceAndCancelLeavesIt) {
    open(R"({"controls": [{"kind": 1, "screenNumber": 1, "rect": [0, 0, 200, 40]}]})");
    onDialog<DroSettingsDialog>([](DroSettingsDialog& d) {
        EXPECT_EQ(d.formatEdit()->text(), QStringLiteral("%+.4f"));
        EXPECT_EQ(d.functions().index(), -1);
        d.formatEdit()->setText(QStringLiteral("%.2f"));
        d.reject();
        return int(QDialog::Rejected);
    });
    edit(0);
    // The format typed before rejecting is dropped, and the default `%+.4f` stays stored.
    EXPECT_EQ(control(0).droFormat, "%+.4f");
    onDialog<DroSettingsDialog>([](DroSettingsDialog& d) {
        d.formatEdit()->setText(QStringLiteral("%.2f"));
        d.functions().setIndex(12);
        // A negative group is typed as text and stored as the integer -3.
        d.groupEdit()->setText(QStringLiteral("-3"));
        return pressOk(d);
    });
    edit(0);
    EXPECT_EQ(control(0).droFormat, "%.2f");
    EXPECT_EQ(control(0).functionCode, 12);
    EXPECT_EQ(control(0).droGroup, -3);
    EXPECT_EQ(static_cast<DroPreview&>(*previewOf(control(0))).format(), "%.2f");
}

struct LedCase {
    const char* what;
    int chosenColour; // -1: leave the dialog as it opened
    qint32 storedColour;
    int strip;
};

class PropertyEditingLed : public PropertyEditing, public testing::WithParamInterface<LedCase> {};

TEST_P(PropertyEditingLed, ColourPicksTheLampStrip) {
    // A case with no chosen colour opens with ledColour 7, which the dialog leaves alone; the case
    // table expects -1 stored and strip 138 for it.
    open(QStringLiteral(R"({"controls": [{"kind": 6, "screenNumber": 1, "ledColour": %1,
                          "rect": [0, 0, 16, 16]}]})")
             .arg(GetParam().chosenColour < 0 ? 7 : 0)
             .toUtf8());
    const int chosen = GetParam().chosenColour;
    onDialog<LedSettingsDialog>([chosen](LedSettingsDialog& d) {
        // Skipping `setIndex` accepts the dialog as it opened.
        if (chosen >= 0)
            d.colourGroup().setIndex(chosen);
        return pressOk(d);
    });
    edit(0);
    EXPECT_EQ(control(0).ledColour, GetParam().storedColour);
    EXPECT_EQ(static_cast<LedPreview&>(*previewOf(control(0))).ledBitmap(), GetParam().strip);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertyEditingLed,
                         testing::Values(LedCase{"Yellow", 2, 2, 140}, LedCase{"Red", 1, 1, 139},
                                         LedCase{"OutOfRangeKeepsTheLamp", -1, -1, 138}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PropertyEditing, NewToolpathWithoutPlaneStoresMinusOneAndAutomaticStoresThree) {
    // The toolpath is placed with the armed tool rather than opened from JSON, so its dialog shows
    // the settings of a new control.
    arm(ControlKind::Toolpath);
    click({10, 10});
    onDialog<ToolpathSettingsDialog>([](ToolpathSettingsDialog& d) {
        // No plane is selected in a new toolpath, and accepting stores -1 as its function code.
        EXPECT_EQ(d.planeGroup().index(), -1);
        return pressOk(d);
    });
    edit(0);
    EXPECT_EQ(control(0).functionCode, -1);
    onDialog<ToolpathSettingsDialog>([](ToolpathSettingsDialog& d) {
        // The fourth plane button stores its index, 3, as the function code.
        d.planeGroup().button(3)->click();
        EXPECT_EQ(d.planeGroup().button(3)->text(), QStringLiteral("自动 车床/铣床"));
        return pressOk(d);
    });
    edit(0);
    EXPECT_EQ(control(0).functionCode, 3);
}

TEST_F(PropertyEditing, NewJoystickOpensWithXAndY) {
    arm(ControlKind::Joystick);
    click({10, 10});
    onDialog<JoystickSettingsDialog>([](JoystickSettingsDialog& d) {
        // A new joystick opens with horizontal axis 0 and vertical axis 1; both are then set to 0
        // to show that equal axes are accepted.
        EXPECT_EQ(d.horizontalGroup().index(), 0);
        EXPECT_EQ(d.verticalGroup().index(), 1);
        d.verticalGroup().setIndex(0);
        return pressOk(d);
    });
    edit(0);
    EXPECT_EQ(control(0).joystickHorizontalAxis, 0);
    EXPECT_EQ(control(0).joystickVerticalAxis, 0);
}

TEST_F(PropertyEditing, GcodeListOfZeroLinesShowsTen) {
    open(
        R"({"controls": [{"kind": 10, "screenNumber": 1, "oemCode": 5, "rect": [0, 0, 400, 300]}]})");
    onDialog<GcodeListSettingsDialog>([](GcodeListSettingsDialog& d) {
        // The line count is stored as `oemCode`; a stored 0 is drawn as ten lines.
        d.lineCountEdit()->setText(QStringLiteral("0"));
        return pressOk(d);
    });
    edit(0);
    EXPECT_EQ(control(0).oemCode, 0);
    const QImage image = view().designScene().renderArea(QSize(1024, 768));
    EXPECT_EQ(image.pixelColor(398, 151), QColor(Qt::white)) << "ten lines: the band at 150";
}

TEST_F(PropertyEditing, ScreenBackgroundChangedToBlackStaysAfterOk) {
    onDialog<ColourSettingsDialog>([this](ColourSettingsDialog& d) {
        onDialog<QColorDialog>([](QColorDialog& picker) {
            picker.setCurrentColor(Qt::black);
            return int(QDialog::Accepted);
        });
        // The picker handler queued above answers the colour dialog this click opens, returning
        // black as accepted.
        d.redefineButton(7)->click(); // the screen background row
        d.accept();
        return int(QDialog::Accepted);
    });
    triggerAction(frame, "screenColours");
    EXPECT_TRUE(doc().isModified());
    // Black is stored as the colour value 0, and the document is marked modified.
    EXPECT_EQ(frame.screenSetDocument().colours().value(ScreenColour::screenBackground), 0u);
    const QImage image = view().designScene().renderArea(QSize(100, 100));
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::black));
}
