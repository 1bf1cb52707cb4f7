// Closing a dialog with 取消, Escape or its close box leaves the set exactly as it was: the
// records, what the surface shows, the screen and the modified flag.
#include "BitmapSelectDialog.h"
#include "ButtonSettingsDialog.h"
#include "CaseName.h"
#include "ColourSettingsDialog.h"
#include "DesignScene.h"
#include "DroSettingsDialog.h"
#include "FrameFixture.h"
#include "GroupNumberDialog.h"
#include "HotKeyCaptureDialog.h"
#include "IndexedRadioGroup.h"
#include "IntegerEdit.h"
#include "LabelSettingsDialog.h"
#include "LedSettingsDialog.h"
#include "PageDialog.h"
#include "ScreenSetWriter.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {
// Argument-dependent lookup looks only here: this lets gtest print the cases below by name.
using ::PrintTo;

// Six records on screen 1, one under each double-click point used below. The last carries hot key
// 116, the code the button case expects the F5 capture to show, so a hot key that case stored
// would clash with it.
const QByteArray everyKind = R"({"controls": [
    {"kind": 4, "screenNumber": 1, "buttonName": "Go", "rect": [10, 10, 110, 40]},
    {"kind": 1, "screenNumber": 1, "rect": [10, 60, 210, 100]},
    {"kind": 7, "screenNumber": 1, "labelText": "Feed", "rect": [10, 120, 110, 140]},
    {"kind": 6, "screenNumber": 1, "rect": [10, 160, 42, 184]},
    {"kind": 3, "screenNumber": 1, "bitmapName": "a.bmp", "rect": [300, 10, 400, 110]},
    {"kind": 1, "screenNumber": 1, "hotKeyCode": 116, "rect": [300, 200, 500, 240]}]})";

// These are the three ways a user can end a dialog without accepting it.
enum class Close { CancelButton, Escape, CloseBox };

// Ends a dialog that the scripted runner showed the way a user would.
int closeDialog(QDialog& dialog, Close how, QPushButton* cancel = nullptr) {
    // Showing the dialog first lets the Escape key and the close request reach it as they would on
    // screen.
    dialog.show();
    switch (how) {
    case Close::CancelButton:
        // Only this branch uses cancel, so every CancelButton caller must pass the button.
        cancel->click();
        break;
    case Close::Escape:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case Close::CloseBox:
        dialog.close();
        break;
    }
    // The scripted runner takes this value as the dialog's outcome, so each case ends with the
    // result its close produced.
    return dialog.result();
}

// One row of the parameter table. Either a double-click point or a menu command opens the dialog,
// and editThenClose changes its fields before closing it.
struct CancelCase {
    const char* what;
    QPoint doubleClickAt;
    const char* command; // a menu command, or none for a control's dialog
    int dialogsRun;      // the dialog itself and those it opened
    std::function<int(QDialog&, test::ScriptedDialogs&)> editThenClose;
};

template <typename Dialog> Dialog& as(QDialog& dialog) {
    // A reference dynamic_cast throws std::bad_cast when the opened dialog is of another type, so
    // a point that hits the wrong control fails its case.
    return dynamic_cast<Dialog&>(dialog);
}

const CancelCase cases[] = {
    {"ButtonNameAndHotKeyThenCancel",
     {50, 25},
     nullptr,
     2,
     [](QDialog& dialog, test::ScriptedDialogs& dialogs) {
         auto& d = as<ButtonSettingsDialog>(dialog);
         d.buttonNameEdit()->setText(QStringLiteral("Renamed"));
         // This handler is queued now and answers the hot-key capture dialog that the click below
         // opens; that capture is the second dialog counted for this case.
         dialogs.dialogHandlers.push_back([](QDialog& capture) {
             capture.show();
             QTest::keyClick(&capture, Qt::Key_F5);
             return capture.result();
         });
         d.hotKeyButton()->click();
         EXPECT_EQ(d.hotKeyEdit()->text(), QStringLiteral("116")) << "the capture ran";
         return closeDialog(d, Close::CancelButton, d.cancelButton());
     }},
    {"DroFormatThenEscape",
     {100, 80},
     nullptr,
     1,
     [](QDialog& dialog, test::ScriptedDialogs&) {
         auto& d = as<DroSettingsDialog>(dialog);
         d.formatEdit()->setText(QStringLiteral("%.1f"));
         d.functions().setIndex(3);
         return closeDialog(d, Close::Escape);
     }},
    {"LabelTextThenCloseBox",
     {50, 130},
     nullptr,
     1,
     [](QDialog& dialog, test::ScriptedDialogs&) {
         auto& d = as<LabelSettingsDialog>(dialog);
         d.textEdit()->setText(QStringLiteral("Speed"));
         return closeDialog(d, Close::CloseBox);
     }},
    {"LedColourThenEscape",
     {20, 170},
     nullptr,
     1,
     [](QDialog& dialog, test::ScriptedDialogs&) {
         auto& d = as<LedSettingsDialog>(dialog);
         d.colourGroup().setIndex(2);
         return closeDialog(d, Close::Escape);
     }},
    {"BitmapBrowseThenEscape",
     {350, 60},
     nullptr,
     1,
     [](QDialog& dialog, test::ScriptedDialogs& dialogs) {
         auto& d = as<BitmapSelectDialog>(dialog);
         // The browse button's file chooser is handed this path; the name typed afterward
         // overwrites the edit again before Escape.
         dialogs.fileNames.push_back(QStringLiteral("/nowhere/b.bmp"));
         dialogs.answers.push_back(QMessageBox::No); // no copy into the Bitmaps folder
         d.browseButton()->click();
         d.nameEdit()->setPlainText(QStringLiteral("typed.bmp"));
         return closeDialog(d, Close::Escape);
     }},
    {"PageNumberThenEscape",
     {},
     "pageDialog",
     1,
     [](QDialog& dialog, test::ScriptedDialogs&) {
         auto& d = as<PageDialog>(dialog);
         d.pageEdit()->setText(QStringLiteral("7"));
         return closeDialog(d, Close::Escape);
     }},
    {"GroupNumberThenCancel",
     {},
     "setGroup",
     1,
     [](QDialog& dialog, test::ScriptedDialogs&) {
         auto& d = as<GroupNumberDialog>(dialog);
         d.groupEdit()->setText(QStringLiteral("5"));
         // The cancel button is looked up among the dialog's push buttons by its 取消 caption.
         const auto buttons = d.findChildren<QPushButton*>();
         auto cancel = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* button) {
             return button->text() == QStringLiteral("取消");
         });
         return closeDialog(d, Close::CancelButton, *cancel);
     }},
    {"ScreenColourThenCancel",
     {},
     "screenColours",
     2,
     [](QDialog& dialog, test::ScriptedDialogs& dialogs) {
         auto& d = as<ColourSettingsDialog>(dialog);
         // The picker accepts with black, so swatch 7 changes inside the dialog. The checks after
         // closing still expect the set's colours exactly as they were.
         dialogs.dialogHandlers.push_back([](QDialog& picker) {
             dynamic_cast<QColorDialog&>(picker).setCurrentColor(Qt::black);
             return int(QDialog::Accepted);
         });
         d.redefineButton(7)->click();
         EXPECT_EQ(d.swatch(7)->palette().color(QPalette::Window), QColor(Qt::black));
         return closeDialog(d, Close::CancelButton, d.cancelButton());
     }},
};

} // namespace

class Cancel : public FrameFixture, public testing::WithParamInterface<CancelCase> {
protected:
    // Records and colours are serialised together, so a change to either shows up as a byte
    // difference.
    QByteArray savedBytes() {
        return ScreenSetWriter::write(controls().controls(), controls().colours());
    }
    // 520 by 260 covers every rect in everyKind, whose right and bottom edges reach 500 and 240.
    QImage surface() { return view().designScene().renderArea(QSize(520, 260)); }
};

TEST_P(Cancel, LeavesTheSetTheSurfaceAndTheModifiedFlagAsTheyWere) {
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("set"), everyKind)));
    click({200, 250}); // a click on empty ground selects nothing and changes nothing
    const QByteArray before = savedBytes();
    const QImage shown = surface();
    const CancelCase& c = GetParam();
    // The handler is queued before the dialog opens. It captures the case by reference, which
    // stays valid because cases is a namespace-scope array.
    dialogs.dialogHandlers.push_back(
        [this, &c](QDialog& dialog) { return c.editThenClose(dialog, dialogs); });
    if (c.command)
        triggerAction(frame, c.command);
    else
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, c.doubleClickAt);
    // This count includes the dialog and any picker or capture it opened, so a case whose inner
    // dialog never ran fails here.
    EXPECT_EQ(dialogs.dialogsRun, c.dialogsRun);
    EXPECT_EQ(savedBytes(), before);
    EXPECT_EQ(surface(), shown);
    EXPECT_FALSE(doc().isModified());
    // Every record in everyKind sits on screen 1, so a cancelled dialog must not move the editor
    // elsewhere.
    EXPECT_EQ(editor().currentScreen(), 1);
    // A cancelled button dialog must not store the captured 116, which would duplicate the sixth
    // record's hot key and raise this warning.
    for (const auto& message : dialogs.messages)
        EXPECT_NE(message.caption, QStringLiteral("Warning setting Hotkey"));
}

// Test names come from what, so each what uses only letters.
INSTANTIATE_TEST_SUITE_P(Dialogs, Cancel, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.what); });
