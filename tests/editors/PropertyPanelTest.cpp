// The property dock: the fields of the selection by kind, shared and mixed fields for several
// controls, each change one undo step, typing folded into one step, and the dialogs' checks
// shown as a warning line instead of a box.
#include "PropertyPanel.h"
#include "ChoiceField.h"
#include "ControlFields.h"
#include "DroSettingsDialog.h"
#include "FlagField.h"
#include "FrameFixture.h"
#include "HotKeyCaptureDialog.h"
#include "LineField.h"
#include "SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace ovra;
using ovra::test::FrameFixture;

namespace {
// Two DROs that differ in function and share their group, a button with a hot key, and a
// label whose text holds a Windows-1252 byte.
const QByteArray panelSet = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "functionCode": 0, "droGroup": 1, "droFormat": "%+.4f",
     "rect": [100, 100, 200, 140]},
    {"kind": 1, "screenNumber": 1, "functionCode": 3, "droGroup": 1, "droFormat": "%.2f",
     "rect": [100, 200, 200, 240]},
    {"kind": 4, "screenNumber": 1, "buttonName": "Start", "hotKeyCode": 65,
     "rect": [300, 100, 360, 120]},
    {"kind": 7, "screenNumber": 1, "labelText": "Feed €", "rect": [300, 200, 380, 220]},
    {"kind": 3, "screenNumber": 1, "bitmapName": "old.bmp", "rect": [500, 100, 550, 150]}]})";
// Positions of the five controls in panelSet's list, in the order the set gives them, passed to
// show() and control() to pick a control.
constexpr std::size_t firstDro = 0;
constexpr std::size_t secondDro = 1;
constexpr std::size_t button = 2;
constexpr std::size_t label = 3;
constexpr std::size_t picture = 4;

// Keys under which panel().field() finds a field: the function choice has a named key, most others
// are their ControlFields number as text, and the rect keys pick one of four numbers, where the
// edits below show "rect.0" is the left edge and "rect.2" the width.
const QString functionKey = QStringLiteral("dro.function");
const QString formatKey = QString::number(ControlFields::droFormat);
const QString groupKey = QString::number(ControlFields::droGroup);
const QString hotKeyKey = QString::number(ControlFields::hotKeyCode);
const QString oemKey = QString::number(ControlFields::oemCode);
const QString labelKey = QString::number(ControlFields::labelText);
const QString bitmapKey = QString::number(ControlFields::bitmapName);
const QString lockKey = QString::number(ControlFields::locked);
const QString leftKey = QStringLiteral("rect.0");
const QString widthKey = QStringLiteral("rect.2");
} // namespace

class PropertyPanelTest : public FrameFixture {
public:
    // Opening panelSet again in every test gives each one the same five controls; the ASSERT ends
    // the test at once if the set cannot be opened.
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("panel.set"), panelSet)));
    }

    PropertyPanel& panel() { return frame.propertyPanel(); }
    // Builds the selection from nothing, so earlier selections never leak in, and refreshes the
    // panel by hand so its rows can be read straight away; an empty list leaves nothing selected.
    void show(std::initializer_list<std::size_t> indexes) {
        editor().clearSelection();
        for (std::size_t index : indexes)
            editor().addToSelection(idOf(control(index)));
        panel().refresh();
    }
    // Looks up the panel's widget for a key and casts it to the field type the test expects; a
    // missing key or a field of another type is reported with the key's text.
    template <typename Field> Field& field(const QString& key) {
        auto* found = dynamic_cast<Field*>(panel().field(key));
        EXPECT_NE(found, nullptr) << key.toStdString();
        return *found;
    }
    QLineEdit& line(const QString& key) { return field<LineField>(key).lineEdit(); }
    // Types a whole value and presses Enter, as a user finishes a field.
    void enter(const QString& key, const QString& text) {
        QLineEdit& edit = line(key);
        edit.setFocus();
        // Selecting all first makes the typed text replace the value rather than join it, so
        // typing "-7" into a group of 1 gives -7 and not "1-7".
        edit.selectAll();
        for (const QChar character : text) // keyClicks takes only ASCII
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        // Return finishes the field; the refresh afterwards rebuilds the rows so they show the
        // stored value or the panel's warning line.
        QTest::keyClick(&edit, Qt::Key_Return);
        panel().refresh();
    }
    // Captions in row order, so a whole-list comparison checks both which rows appear and their
    // order.
    QStringList captions() {
        QStringList list;
        for (const PropertyRow& row : panel().rows())
            list << row.caption;
        return list;
    }
    // The undo stack's index counts the steps done and not undone, so comparing it before and
    // after an edit counts how many steps that edit made.
    int steps() { return controls().undoStack().index(); }
};

TEST_F(PropertyPanelTest, OneControlShowsTheFieldsOfItsKindUnderItsDialogsCaptions) {
    show({firstDro});
    EXPECT_EQ(panel().title(), QStringLiteral("DRO"));
    EXPECT_EQ(captions(),
              (QStringList{QStringLiteral("显示和修改这个DRO的功能:"), QStringLiteral("OEM代码"),
                           QStringLiteral("格式字符串"), QStringLiteral("DRO 分组"),
                           QStringLiteral("扫描键码"), QStringLiteral("左上X坐标:"),
                           QStringLiteral("左上Y坐标:"), QStringLiteral("宽度:"),
                           QStringLiteral("高度:"), QStringLiteral("锁定控件")}));
    // The combo must hold every function the DRO dialog offers, and index 0 matches the first
    // DRO's functionCode of 0.
    QComboBox& functions = field<ChoiceField>(functionKey).comboBox();
    EXPECT_EQ(functions.count(), DroSettingsDialog::functionCount);
    EXPECT_EQ(functions.currentIndex(), 0);
    EXPECT_EQ(line(formatKey).text(), QStringLiteral("%+.4f"));
    EXPECT_EQ(line(leftKey).text(), QStringLiteral("100"));
    // The width row shows 100 because the rect runs from 100 to 200, while the left row shows the
    // stored 100 itself.
    EXPECT_EQ(line(widthKey).text(), QStringLiteral("100"));

    // The label's text holds a Windows-1252 byte in the set, so reading "Feed €" back shows the
    // set's code page was used to decode it.
    show({label});
    EXPECT_EQ(line(labelKey).text(), QStringLiteral("Feed €")) << "decoded in the set's page";
}

TEST_F(PropertyPanelTest, TheFunctionListFindsACaptionByAnyPart) {
    show({firstDro});
    QComboBox& functions = field<ChoiceField>(functionKey).comboBox();
    QCompleter* completer = functions.completer();
    // Setting the prefix straight on the combo's completer tests how it matches without typing
    // into the box or opening its popup.
    completer->setCompletionPrefix(QStringLiteral("偏移"));
    EXPECT_GE(completer->completionCount(), 6) << "the six offsets hold the word in the middle";
}

// One edit to try on the first DRO: the key it changes, the action that changes it through the
// panel, and a check on the record that the change reached the document.
struct EditCase {
    const char* what;
    QString key;
    std::function<void(PropertyPanelTest&)> edit;
    std::function<bool(const ControlRecord&)> applied;
};

TEST_F(PropertyPanelTest, EachChangeIsOneUndoStepThatUndoTakesBack) {
    const EditCase cases[] = {
        {"a choice", functionKey,
         [](PropertyPanelTest& t) {
             // Emitting activated, the signal a user's pick in the list sends, applies function 5
             // without opening the popup.
             emit t.field<ChoiceField>(functionKey).comboBox().activated(5);
         },
         [](const ControlRecord& r) { return r.functionCode == 5; }},
        {"a number", groupKey, [](PropertyPanelTest& t) { t.enter(groupKey, "-7"); },
         [](const ControlRecord& r) { return r.droGroup == -7; }},
        {"a flag", lockKey,
         [](PropertyPanelTest& t) { t.field<FlagField>(lockKey).checkBox().click(); },
         [](const ControlRecord& r) { return r.locked; }},
        {"the left edge keeps the width", leftKey,
         [](PropertyPanelTest& t) { t.enter(leftKey, "300"); },
         [](const ControlRecord& r) {
             // Moving the left edge from 100 to 300 keeps the width of 100, so the right edge
             // moves from 200 to 400 and the top and bottom stay.
             return r.rect == Rect{300, 100, 400, 140};
         }},
        {"the width keeps the left edge", widthKey,
         [](PropertyPanelTest& t) { t.enter(widthKey, "50"); },
         [](const ControlRecord& r) {
             // A width of 50 from the unchanged left edge of 100 puts the right edge at 150.
             return r.rect == Rect{100, 100, 150, 140};
         }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case shows the DRO again because the previous case's undo changed the document and
        // the panel's fields must be rebuilt from it.
        show({firstDro});
        const QByteArray before = documentBytes();
        const int stepsBefore = steps();
        c.edit(*this);
        EXPECT_TRUE(c.applied(control(firstDro)));
        EXPECT_EQ(steps(), stepsBefore + 1);
        controls().undoStack().undo();
        // Comparing the whole saved bytes proves the undo took back everything the edit touched,
        // not only the record field the case checks.
        EXPECT_EQ(documentBytes(), before);
        panel().refresh();
        // After undo and a refresh no warning may remain from the edit.
        EXPECT_EQ(panel().warning(), QString());
    }
}

TEST_F(PropertyPanelTest, SeveralControlsShowTheFieldsTheyShareAndMixedValues) {
    show({firstDro, secondDro});
    EXPECT_EQ(panel().title(), QStringLiteral("已选 2 个控件"));
    QComboBox& functions = field<ChoiceField>(functionKey).comboBox();
    // The first DRO has function 0 and the second function 3, so the combo shows no entry and the
    // shared mixed text as its placeholder.
    EXPECT_EQ(functions.currentIndex(), -1) << "functions 0 and 3 differ";
    EXPECT_EQ(functions.lineEdit()->placeholderText(), PropertyField::mixedText());
    EXPECT_EQ(line(groupKey).text(), QStringLiteral("1")) << "both in group 1";
    // "%+.4f" and "%.2f" differ, so the format field stays empty with the mixed placeholder, while
    // the group and left edge are equal and shown as values.
    EXPECT_EQ(line(formatKey).text(), QString());
    EXPECT_EQ(line(formatKey).placeholderText(), PropertyField::mixedText());
    EXPECT_EQ(line(leftKey).text(), QStringLiteral("100"));

    // A DRO and a button keep only the rows both kinds have; the set gives the button hot key 65
    // and the DRO none, so that shared row is mixed.
    show({firstDro, button});
    EXPECT_EQ(panel().field(functionKey), nullptr) << "a DRO's functions are not a button's";
    EXPECT_EQ(panel().field(formatKey), nullptr);
    EXPECT_NE(panel().field(oemKey), nullptr);
    EXPECT_NE(panel().field(hotKeyKey), nullptr);
    EXPECT_EQ(line(hotKeyKey).placeholderText(), PropertyField::mixedText());
}

TEST_F(PropertyPanelTest, AChangeToSeveralControlsIsOneStep) {
    show({firstDro, secondDro});
    const QByteArray before = documentBytes();
    // One pick changes both selected DROs, and the test later needs exactly two undos for this and
    // the left edge change, so each change to several controls is a single step.
    emit field<ChoiceField>(functionKey).comboBox().activated(17);
    EXPECT_EQ(control(firstDro).functionCode, 17);
    EXPECT_EQ(control(secondDro).functionCode, 17);
    panel().refresh();
    EXPECT_EQ(field<ChoiceField>(functionKey).comboBox().currentIndex(), 17) << "no longer mixed";
    enter(leftKey, "40");
    // Each control keeps its own width and vertical place: the first runs from 100 to 200, so left
    // 40 gives right 140; the second has the same x extent and moves the same way.
    EXPECT_EQ(control(firstDro).rect, (Rect{40, 100, 140, 140}));
    EXPECT_EQ(control(secondDro).rect, (Rect{40, 200, 140, 240}));
    controls().undoStack().undo();
    controls().undoStack().undo();
    EXPECT_EQ(documentBytes(), before);
    panel().refresh();
    EXPECT_EQ(field<ChoiceField>(functionKey).comboBox().currentIndex(), -1) << "mixed again";
}

TEST_F(PropertyPanelTest, TypingIsOneStepUntilTheFieldIsLeft) {
    show({firstDro});
    QLineEdit& format = line(formatKey);
    format.setFocus();
    format.selectAll();
    const int stepsBefore = steps();
    // Every key is applied as it is typed, yet the whole run of keys forms one step while the
    // field keeps focus.
    QTest::keyClicks(&format, QStringLiteral("%.1f"));
    EXPECT_EQ(control(firstDro).droFormat, "%.1f") << "applied while typing";
    EXPECT_EQ(steps(), stepsBefore + 1);
    // Return finishes the field without taking focus away, so the next keys start a new step; the
    // cursor sits at the end, which is why "mm" is appended to "%.1f".
    QTest::keyClick(&format, Qt::Key_Return);
    QTest::keyClicks(&format, QStringLiteral("mm"));
    EXPECT_EQ(control(firstDro).droFormat, "%.1fmm");
    EXPECT_EQ(steps(), stepsBefore + 2) << "a new step after the field was finished";
    // The first undo takes back the whole "mm" run, the second the whole "%.1f" run, back to the
    // opened "%+.4f".
    controls().undoStack().undo();
    EXPECT_EQ(control(firstDro).droFormat, "%.1f");
    controls().undoStack().undo();
    EXPECT_EQ(control(firstDro).droFormat, "%+.4f");
}

TEST_F(PropertyPanelTest, RefusedInputIsAWarningLineAndChangesNothing) {
    struct Case {
        const char* what;
        std::size_t control;
        QString key;
        QString typed;
        QString warning;
    };
    // "12x" is not a number at all; 99999999999 is above 2147483647, the largest signed 32-bit
    // value, so it gets the same message; "中" has no Windows-1252 byte, so the message comes from
    // the settings dialog's own builder with the code page and the character.
    const Case cases[] = {
        {"not an integer", firstDro, groupKey, QStringLiteral("12x"),
         QStringLiteral("请输入一个整数.")},
        {"beyond 32 bits", firstDro, oemKey, QStringLiteral("99999999999"),
         QStringLiteral("请输入一个整数.")},
        {"a character the code page lacks", label, labelKey, QStringLiteral("中"),
         SettingsDialog::notStorableMessage("windows-1252", {QStringLiteral("中")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show({c.control});
        const QByteArray before = documentBytes();
        const int stepsBefore = steps();
        enter(c.key, c.typed);
        // A refused value leaves the bytes and the step count as they were, shows the dialog's
        // message on the panel's warning line and records no message box.
        EXPECT_EQ(documentBytes(), before);
        EXPECT_EQ(steps(), stepsBefore);
        EXPECT_EQ(panel().warning(), c.warning);
        EXPECT_TRUE(dialogs.messages.empty()) << "no box";
    }
}

TEST_F(PropertyPanelTest, ADuplicateHotKeyIsAWarningLineNotABox) {
    show({firstDro});
    // Qt::Key_A has the value 65, the code the set gives the Start button, so the capture dialog
    // hands back a hot key that is already in use.
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_A); // the button's key
        return dialog.result();
    });
    // The button beside the hot key field opens the capture dialog that the queued handler
    // answers.
    field<LineField>(hotKeyKey).button()->click();
    panel().refresh();
    // The duplicate is still stored; the panel reports it only through its warning line.
    EXPECT_EQ(control(firstDro).hotKeyCode, 65);
    EXPECT_TRUE(panel().warning().startsWith(
        QStringLiteral("The hotkey just set up duplicates another on:\n\nButton 'Start'")))
        << panel().warning().toStdString();
    EXPECT_TRUE(dialogs.messages.empty());
    // Undoing the step removes the duplicate, and after a refresh the warning is gone with it.
    controls().undoStack().undo();
    panel().refresh();
    EXPECT_EQ(panel().warning(), QString()) << "the warning goes with the duplicate";
}

TEST_F(PropertyPanelTest, BrowseTakesAPictureFromTheSetsBitmapsFolder) {
    // The Bitmaps folder sits beside the set in the test's folder; the picture is created empty,
    // since the browse only needs the file to exist.
    QDir(dir.path()).mkpath(QStringLiteral("Bitmaps"));
    QFile picture(dir.filePath(QStringLiteral("Bitmaps/Start.bmp")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    show({::picture});
    const int stepsBefore = steps();
    // The queued file name answers the file dialog that the field's button opens.
    dialogs.fileNames.push_back(picture.fileName());
    field<LineField>(bitmapKey).button()->click();
    // The stored name is the file's path below the Bitmaps folder, and taking it costs exactly one
    // undo step.
    EXPECT_EQ(control(::picture).bitmapName, "Start.bmp");
    EXPECT_EQ(steps(), stepsBefore + 1);
    panel().refresh();
    EXPECT_EQ(line(bitmapKey).text(), QStringLiteral("Start.bmp"));
}

TEST_F(PropertyPanelTest, WithNothingSelectedItShowsTheScreenAndItsColours) {
    show({});
    EXPECT_EQ(panel().screenText(), QStringLiteral("1"));
    // Showing another screen changes nothing until the panel refreshes, which then shows 7 where
    // it showed the set's screen 1.
    view().showScreen(7);
    panel().refresh();
    EXPECT_EQ(panel().screenText(), QStringLiteral("7"));
    // The colours button both emits screenColoursRequested once and runs one dialog, counted
    // through the scripted dialogs.
    QSignalSpy asked(&panel(), &PropertyPanel::screenColoursRequested);
    const int dialogsBefore = dialogs.dialogsRun;
    panel().coloursButton().click();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(dialogs.dialogsRun, dialogsBefore + 1) << "the screen colours dialog ran";
}

TEST_F(PropertyPanelTest, TheSurfaceSelectionReachesThePanelOnTheNextTurn) {
    show({});
    // The point lies inside the first DRO's rect of 100,100 to 200,140, so the click selects it on
    // the design surface.
    click(QPoint(150, 120));
    // The panel learns of the surface selection only when events are processed, which is why the
    // title is checked after this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel().title(), QStringLiteral("DRO"));
    // Changing group to 9 through the controls model rather than the panel, the panel must still
    // pick it up once the events run.
    controls().changeControls(QStringLiteral("elsewhere"), {idOf(control(firstDro))},
                              [](std::vector<ControlRecord>& v) { v[0].droGroup = 9; });
    QCoreApplication::processEvents();
    EXPECT_EQ(line(groupKey).text(), QStringLiteral("9"));
}
