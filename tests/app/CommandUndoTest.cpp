// Each edit made through the window's own input is one undo step named after its command:
// undo gives back the bytes from before the input and redo the bytes the input made. The set
// is only looked at through the bytes a save would write, read back with the model's reader.
#include "ButtonSettingsDialog.h"
#include "CaseName.h"
#include "ColourSettingsDialog.h"
#include "DroSettingsDialog.h"
#include "FrameFixture.h"
#include "GroupNumberDialog.h"
#include "IntegerEdit.h"
#include "LabelSettingsDialog.h"
#include "ScreenSetReader.h"

#include <QColorDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <ostream>
#include <type_traits>
#include <vector>

using namespace ovra;
using ovra::test::actionNamed;
using ovra::test::FrameFixture;
using ovra::test::NameFromWhat;
using ovra::test::pressOk;
using ovra::test::triggerAction;

namespace {

// Three labels on screen 1 of different sizes; the third lies right of and below the others.
const QByteArray threeLabels = R"({"controls": [
    {"kind": 7, "screenNumber": 1, "rect": [100, 100, 200, 140]},
    {"kind": 7, "screenNumber": 1, "rect": [300, 150, 380, 200]},
    {"kind": 7, "screenNumber": 1, "rect": [600, 220, 720, 300]}]})";
// Each point is the centre of one label in threeLabels. For example, (150, 120) is the middle of
// [100, 100, 200, 140]; the other two are the centres of the second and third rectangles.
const QPoint firstLabel{150, 120};
const QPoint secondLabel{340, 175};
const QPoint thirdLabel{660, 260};

// The set the bytes hold, as the JSON form names its fields.
QJsonObject decoded(const QByteArray& bytes) {
    // Reads the bytes with the model's own reader in windows-1252 and dumps them to the JSON form.
    // Tests then compare fields by their JSON names instead of by byte offsets.
    const CodePage codePage("windows-1252");
    ScreenSetData data;
    EXPECT_FALSE(ScreenSetReader(codePage).read(bytes, data)) << "the bytes read back";
    return QJsonDocument::fromJson(ScreenSetJson::dump(data, codePage)).object();
}

QString dumped(const QByteArray& bytes) {
    // Compact JSON keeps a whole set on one line of a failure message.
    return QString::fromUtf8(QJsonDocument(decoded(bytes)).toJson(QJsonDocument::Compact));
}

// One value as compact JSON text: [100,100,200,140], true, "Feed".
std::string jsonText(const QJsonValue& value) {
    // QJsonDocument only holds an array or an object, so the value is wrapped in a one-element
    // array and the brackets are cut off. For example, [true] gives true.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2).toStdString();
}

// A field of the control at `index` in file order.
std::string field(const QByteArray& bytes, int index, const char* key) {
    const QJsonArray controls = decoded(bytes).value(QLatin1String("controls")).toArray();
    // Asking for a control that is not there gives a readable message instead of an out-of-range
    // read, so a missing control shows in the failed expectation.
    if (index >= controls.size())
        return "<only " + std::to_string(controls.size()) + " controls>";
    return jsonText(controls[index].toObject().value(QLatin1String(key)));
}

// A field of every control in file order, separated by spaces.
std::string column(const QByteArray& bytes, const char* key) {
    // For threeLabels and the key "kind", this gives "7 7 7".
    std::string values;
    for (const QJsonValue control : decoded(bytes).value(QLatin1String("controls")).toArray())
        values +=
            (values.empty() ? "" : " ") + jsonText(control.toObject().value(QLatin1String(key)));
    return values;
}

// The colour comes back as quoted JSON text, for example "\"#F0F0F0\"".
std::string colour(const QByteArray& bytes, const char* name) {
    return jsonText(
        decoded(bytes).value(QLatin1String("colours")).toObject().value(QLatin1String(name)));
}

// A case parameter prints as its name.
template <typename Case>
requires std::is_convertible_v<decltype(Case::what), const char*>
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class CommandUndo : public FrameFixture {
protected:
    // Every test starts from a freshly opened set, so the first undo step is always the input
    // under test.
    void open(const QByteArray& json) {
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("set.set"), json)));
        ASSERT_FALSE(enabled("editUndo")) << "a set opens with nothing to undo";
    }
    QString undoText() { return actionNamed(frame, "editUndo")->text(); }
    QString redoText() { return actionNamed(frame, "editRedo")->text(); }

    // Press, one move and release: the whole drag reaches the view as one gesture and must give
    // one step.
    void drag(const QPoint& from, const QPoint& to) {
        QTest::mousePress(view().viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view().viewport(), to);
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, to);
    }
    // A plain click on the first point, Shift clicks on the rest.
    void select(const std::vector<QPoint>& points) {
        // The first point replaces the selection; every later point adds to it.
        for (std::size_t i = 0; i < points.size(); ++i)
            click(points[i], i == 0 ? Qt::NoModifier : Qt::ShiftModifier);
    }

    void expectBytes(const QByteArray& expected, const char* when) {
        const QByteArray actual = documentBytes();
        // On failure both sets are printed as JSON, since raw bytes would be unreadable.
        EXPECT_TRUE(actual == expected) << when << "\nexpected: " << dumped(expected).toStdString()
                                        << "\nactual:   " << dumped(actual).toStdString();
    }
    // Takes the last step back and makes it again through the edit menu's commands.
    void expectUndoAndRedo(const QByteArray& before, const QByteArray& after, const QString& step) {
        // Stops a test from passing when the input did nothing: undoing no change would trivially
        // give the same bytes back.
        ASSERT_FALSE(after == before) << "the input edited the set";
        // The undo action's text is the undo prefix, a space, then the step's name; redo uses its
        // own prefix the same way.
        EXPECT_EQ(undoText(), QStringLiteral("撤销 ") + step);
        triggerAction(frame, "editUndo");
        expectBytes(before, "after undo");
        EXPECT_EQ(redoText(), QStringLiteral("重做 ") + step);
        triggerAction(frame, "editRedo");
        expectBytes(after, "after redo");
        // After redo, the same step is back on the undo side with the same name.
        EXPECT_EQ(undoText(), QStringLiteral("撤销 ") + step);
    }
};

struct PlaceCase {
    const char* what;
    qint32 kind;
    // The size a newly placed control of this kind gets.
    int width;
    int height;
};

class CommandUndoPlace : public CommandUndo, public testing::WithParamInterface<PlaceCase> {};

TEST_P(CommandUndoPlace, PaletteClickPlacesOneControl) {
    open(threeLabels);
    const PlaceCase& c = GetParam();
    const QByteArray before = documentBytes();
    // Arms the palette for the kind; the next click places one control with its top-left at the
    // click. For a DRO, (400, 420) gives [400, 420, 600, 460]. The new control is appended after
    // the three labels as index 3.
    arm(c.kind);
    click({400, 420});
    const QByteArray after = documentBytes();
    EXPECT_EQ(column(after, "kind"), "7 7 7 " + std::to_string(c.kind));
    EXPECT_EQ(
        field(after, 3, "rect"),
        QStringLiteral("[400,420,%1,%2]").arg(400 + c.width).arg(420 + c.height).toStdString());
    EXPECT_EQ(field(after, 3, "screenNumber"), "1");
    expectUndoAndRedo(before, after, QStringLiteral("放置控件"));
    EXPECT_TRUE(doc().isModified());
    triggerAction(frame, "editUndo");
    // Undoing back to the opened state clears the modified flag again.
    EXPECT_FALSE(doc().isModified()) << "back where the set was opened";
}

INSTANTIATE_TEST_SUITE_P(CommandUndo, CommandUndoPlace,
                         testing::Values(PlaceCase{"Dro", ControlKind::Dro, 200, 40},
                                         PlaceCase{"Button", ControlKind::Button, 60, 20},
                                         PlaceCase{"BitmapButton", ControlKind::BitmapButton, 60,
                                                   20},
                                         PlaceCase{"Bitmap", ControlKind::BitmapPicture, 50, 50},
                                         PlaceCase{"Joystick", ControlKind::Joystick, 80, 80},
                                         PlaceCase{"Label", ControlKind::Label, 70, 20},
                                         PlaceCase{"Led", ControlKind::Led, 16, 16},
                                         PlaceCase{"MdiLine", ControlKind::MdiLine, 370, 25},
                                         PlaceCase{"GcodeList", ControlKind::GcodeList, 400, 300},
                                         PlaceCase{"Toolpath", ControlKind::Toolpath, 400, 300}),
                         NameFromWhat());

TEST_F(CommandUndo, DraggingTheSelectionMovesEveryMember) {
    open(threeLabels);
    select({firstLabel, secondLabel});
    const QByteArray before = documentBytes();
    drag(firstLabel, firstLabel + QPoint(20, 30));
    const QByteArray after = documentBytes();
    // Both selected labels move by (20, 30), for example [100, 100, 200, 140] to [120, 130, 220,
    // 170]. The third label was not selected and stays put.
    EXPECT_EQ(column(after, "rect"), "[120,130,220,170] [320,180,400,230] [600,220,720,300]");
    expectUndoAndRedo(before, after, QStringLiteral("移动"));
}

struct ResizeCase {
    const char* what;
    QPoint handle; // inside the handle of the first label's rectangle
    QPoint by;
    const char* rect;
};

class CommandUndoResize : public CommandUndo, public testing::WithParamInterface<ResizeCase> {};

// Each handle point lies just outside a corner or on an edge of the first label. (202, 142) is 2
// past the corner (200, 140), so dragging by (30, 20) gives right 230 and bottom 160. An edge
// handle ignores the other direction: Top by (10, -30) moves only the top, to 70.
TEST_P(CommandUndoResize, DraggingAHandleMovesOnlyItsEdges) {
    open(threeLabels);
    click(firstLabel);
    const QByteArray before = documentBytes();
    drag(GetParam().handle, GetParam().handle + GetParam().by);
    const QByteArray after = documentBytes();
    EXPECT_EQ(field(after, 0, "rect"), GetParam().rect);
    EXPECT_EQ(field(after, 1, "rect"), "[300,150,380,200]");
    expectUndoAndRedo(before, after, QStringLiteral("调整大小"));
}

INSTANTIATE_TEST_SUITE_P(
    CommandUndo, CommandUndoResize,
    testing::Values(ResizeCase{"BottomRight", {202, 142}, {30, 20}, "[100,100,230,160]"},
                    ResizeCase{"TopLeft", {97, 97}, {-10, -20}, "[90,80,200,140]"},
                    ResizeCase{"Right", {202, 119}, {25, 40}, "[100,100,225,140]"},
                    ResizeCase{"Top", {149, 97}, {10, -30}, "[100,70,200,140]"}),
    NameFromWhat());

TEST_F(CommandUndo, EachBurstOfArrowKeysIsOneStep) {
    open(threeLabels);
    click(firstLabel);
    const QByteArray opened = documentBytes();
    // Each arrow moves the selection by one unit. Two Rights and a Down give [102, 101, 202, 141],
    // all within one step.
    QTest::keyPress(view().viewport(), Qt::Key_Right);
    QTest::keyPress(view().viewport(), Qt::Key_Right);
    QTest::keyPress(view().viewport(), Qt::Key_Down);
    const QByteArray firstBurst = documentBytes();
    EXPECT_EQ(field(firstBurst, 0, "rect"), "[102,101,202,141]");
    EXPECT_EQ(undoText(), QStringLiteral("撤销 移动"));
    // Releasing a key ends a burst, so the Left presses that follow start a second step, which
    // brings the left edge back to 100.
    QTest::keyRelease(view().viewport(), Qt::Key_Down);
    QTest::keyPress(view().viewport(), Qt::Key_Left);
    QTest::keyPress(view().viewport(), Qt::Key_Left);
    QTest::keyRelease(view().viewport(), Qt::Key_Left);
    const QByteArray secondBurst = documentBytes();
    EXPECT_EQ(field(secondBurst, 0, "rect"), "[100,101,200,141]");

    expectUndoAndRedo(firstBurst, secondBurst, QStringLiteral("移动"));
    triggerAction(frame, "editUndo");
    triggerAction(frame, "editUndo");
    expectBytes(opened, "after undoing both bursts");
    // Two undos empty the stack, so the arrows made exactly two steps.
    EXPECT_FALSE(enabled("editUndo")) << "two bursts make two steps";
    EXPECT_FALSE(doc().isModified());
    triggerAction(frame, "editRedo");
    expectBytes(firstBurst, "after redoing the first burst");
    triggerAction(frame, "editRedo");
    expectBytes(secondBurst, "after redoing the second burst");
    EXPECT_FALSE(enabled("editRedo"));
}

struct ArrangeCase {
    const char* what;
    const char* command;
    const char* step;
    const char* first; // the rectangles after the command; the third label is the reference
    const char* second;
};

class CommandUndoArrange : public CommandUndo, public testing::WithParamInterface<ArrangeCase> {};

TEST_P(CommandUndoArrange, CommandOnTheSelectionIsOneStep) {
    open(threeLabels);
    click(firstLabel);
    // Shift adds the second label and Control adds the third, which becomes the last selected
    // control and the reference every command measures from.
    click(secondLabel, Qt::ShiftModifier);
    click(thirdLabel, Qt::ControlModifier);
    const QByteArray before = documentBytes();
    triggerAction(frame, GetParam().command);
    const QByteArray after = documentBytes();
    EXPECT_EQ(field(after, 0, "rect"), GetParam().first);
    EXPECT_EQ(field(after, 1, "rect"), GetParam().second);
    EXPECT_EQ(field(after, 2, "rect"), "[600,220,720,300]");
    expectUndoAndRedo(before, after, QString::fromUtf8(GetParam().step));
}

INSTANTIATE_TEST_SUITE_P(
    CommandUndo, CommandUndoArrange,
    testing::Values(ArrangeCase{"AlignLeft", "alignLeft", "向最后选择的控件X左部对齐",
                                "[600,100,700,140]", "[600,150,680,200]"},
                    ArrangeCase{"AlignRight", "alignRight", "向最后选择的控件右部对齐",
                                "[620,100,720,140]", "[640,150,720,200]"},
                    ArrangeCase{"AlignTop", "alignTop", "向最后选择的控件顶部对齐",
                                "[100,220,200,260]", "[300,220,380,270]"},
                    ArrangeCase{"AlignBottom", "alignBottom", "向最后选择的控件Y底部对齐",
                                "[100,260,200,300]", "[300,250,380,300]"},
                    ArrangeCase{"MatchHeight", "matchHeight", "匹配到最后选定的高度",
                                "[100,60,200,140]", "[300,120,380,200]"},
                    ArrangeCase{"MatchWidth", "matchWidth", "匹配到最后选定的宽度",
                                "[100,100,220,140]", "[300,150,420,200]"},
                    ArrangeCase{"SpreadHorizontally", "spreadHorizontally",
                                "在水平方向展开所选择控件", "[100,100,200,140]",
                                "[350,150,430,200]"},
                    ArrangeCase{"SpreadVertically", "spreadVertically", "在垂直方向展开所选择控件",
                                "[100,100,200,140]", "[300,170,380,220]"}),
    NameFromWhat());

struct CountedCase {
    const char* what;
    std::vector<QPoint> selection;
    const char* command;
    const char* step;
    const char* message;
    int index;
    const char* key;
    const char* value;
};

class CommandUndoCounted : public CommandUndo, public testing::WithParamInterface<CountedCase> {};

TEST_P(CommandUndoCounted, CommandReportsItsCountOnceAndIsOneStep) {
    // The second label is locked, and the fourth lies at y 790 to 830, which retrieve moves to
    // [30, 30, 130, 70].
    open(R"({"controls": [
        {"kind": 7, "screenNumber": 1, "rect": [100, 100, 200, 140]},
        {"kind": 7, "screenNumber": 1, "rect": [300, 100, 400, 140], "locked": true},
        {"kind": 7, "screenNumber": 1, "rect": [500, 100, 600, 140]},
        {"kind": 7, "screenNumber": 1, "rect": [100, 790, 200, 830]}]})");
    const CountedCase& c = GetParam();
    // Lock selects the first and third labels, giving the count 2 and locking index 2. Unlock and
    // retrieve run with nothing selected, and each still changes the one control that needs it.
    select(c.selection);
    const QByteArray before = documentBytes();
    triggerAction(frame, c.command);
    const QByteArray after = documentBytes();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.message));
    EXPECT_EQ(field(after, c.index, c.key), c.value);
    expectUndoAndRedo(before, after, QString::fromUtf8(c.step));
    // The count message comes only from running the command itself; undo and redo replay it
    // silently.
    EXPECT_EQ(dialogs.messages.size(), 1u) << "undo and redo report nothing";
}

INSTANTIATE_TEST_SUITE_P(
    CommandUndo, CommandUndoCounted,
    testing::Values(
        CountedCase{"Lock",
                    {{150, 120}, {550, 120}},
                    "lock",
                    "锁定",
                    "2 controls have been locked",
                    2,
                    "locked",
                    "true"},
        CountedCase{
            "Unlock", {}, "unlock", "解锁", "1 controls have been unlocked", 1, "locked", "false"},
        CountedCase{"Retrieve",
                    {},
                    "retrieve",
                    "检索关闭屏幕",
                    "1 controls have been moved on-screen",
                    3,
                    "rect",
                    "[30,30,130,70]"}),
    NameFromWhat());

TEST_F(CommandUndo, GroupDialogSetsTheSelectedControlsGroup) {
    open(threeLabels);
    select({firstLabel, secondLabel});
    const QByteArray before = documentBytes();
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        // The dialog's value 4 goes to both selected labels, and the unselected third keeps group
        // 0.
        dynamic_cast<GroupNumberDialog&>(dialog).groupEdit()->setText(QStringLiteral("4"));
        return pressOk(dialog);
    });
    triggerAction(frame, "setGroup");
    // The group number is asked for through exactly one dialog.
    EXPECT_EQ(dialogs.dialogsRun, 1);
    const QByteArray after = documentBytes();
    EXPECT_EQ(column(after, "droGroup"), "4 4 0");
    expectUndoAndRedo(before, after, QStringLiteral("设置\"制表符组\""));
}

struct ClipboardCase {
    const char* what;
    std::vector<const char*> first; // run before the bytes are taken
    const char* command;
    const char* step;
    const char* rects;
};

class CommandUndoClipboard : public CommandUndo,
                             public testing::WithParamInterface<ClipboardCase> {};

TEST_P(CommandUndoClipboard, CommandOnTheFirstLabelIsOneStep) {
    open(threeLabels);
    click(firstLabel);
    // Copy or cut runs first, so the clipboard is filled before the bytes are taken; only the
    // command that follows is checked as a step.
    for (const char* command : GetParam().first)
        triggerAction(frame, command);
    const QByteArray before = documentBytes();
    triggerAction(frame, GetParam().command);
    const QByteArray after = documentBytes();
    EXPECT_EQ(column(after, "rect"), GetParam().rects);
    expectUndoAndRedo(before, after, QString::fromUtf8(GetParam().step));
}

INSTANTIATE_TEST_SUITE_P(
    CommandUndo, CommandUndoClipboard,
    testing::Values(
        ClipboardCase{
            "Delete", {}, "deleteSelection", "删除", "[300,150,380,200] [600,220,720,300]"},
        ClipboardCase{"Cut", {}, "editCut", "剪切", "[300,150,380,200] [600,220,720,300]"},
        ClipboardCase{"PasteAfterCopy",
                      {"editCopy"},
                      "editPaste",
                      "粘贴",
                      "[100,100,200,140] [300,150,380,200] [600,220,720,300] "
                      "[120,110,220,150]"},
        ClipboardCase{"PasteAsIsAfterCopy",
                      {"editCopy"},
                      "pasteAsIs",
                      "粘贴",
                      "[100,100,200,140] [300,150,380,200] [600,220,720,300] "
                      "[100,100,200,140]"},
        ClipboardCase{"PasteAfterCut",
                      {"editCut"},
                      "editPaste",
                      "粘贴",
                      "[300,150,380,200] [600,220,720,300] [120,110,220,150]"}),
    NameFromWhat());

TEST_F(CommandUndo, CopyIsNoStep) {
    open(threeLabels);
    click(firstLabel);
    const QByteArray before = documentBytes();
    triggerAction(frame, "editCopy");
    expectBytes(before, "after copy");
    EXPECT_FALSE(enabled("editUndo"));
    // With nothing to undo, the action's text is the prefix alone.
    EXPECT_EQ(undoText(), QStringLiteral("撤销"));
}

TEST_F(CommandUndo, BitmapsOnTheScreenGoFirst) {
    open(R"({"controls": [
        {"kind": 7, "screenNumber": 1, "rect": [100, 100, 200, 140]},
        {"kind": 3, "screenNumber": 2, "rect": [300, 100, 350, 150]},
        {"kind": 7, "screenNumber": 1, "rect": [400, 100, 500, 140]},
        {"kind": 3, "screenNumber": 1, "rect": [600, 100, 650, 150]}]})");
    // Only the kind-3 control on screen 1 moves to the front. The one on screen 2 keeps its place
    // between the labels, as the kinds 3 7 3 7 and screens 1 1 2 1 show.
    const QByteArray before = documentBytes();
    triggerAction(frame, "bitmapsToTop");
    const QByteArray after = documentBytes();
    EXPECT_EQ(column(after, "kind"), "3 7 3 7");
    EXPECT_EQ(column(after, "screenNumber"), "1 1 2 1");
    expectUndoAndRedo(before, after, QStringLiteral("位图至上页"));
}

struct SettingsCase {
    const char* what;
    int kind;
    std::function<void(QDialog&)> edit;
    const char* key;
    const char* value;
};

class CommandUndoSettings : public CommandUndo, public testing::WithParamInterface<SettingsCase> {};

TEST_P(CommandUndoSettings, DoubleClickAndOkIsOneStep) {
    const SettingsCase& c = GetParam();
    open(QStringLiteral(R"({"controls": [
        {"kind": %1, "screenNumber": 1, "rect": [100, 100, 200, 140]}]})")
             .arg(c.kind)
             .toUtf8());
    const QByteArray before = documentBytes();
    // c is taken by reference; GetParam's value lives for the whole test, so it outlives the
    // handler.
    dialogs.dialogHandlers.push_back([&c](QDialog& dialog) {
        c.edit(dialog);
        return pressOk(dialog);
    });
    // (150, 120) lies inside the one control's rectangle, so the double click opens the settings
    // dialog for its kind.
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, QPoint(150, 120));
    EXPECT_EQ(dialogs.dialogsRun, 1);
    const QByteArray after = documentBytes();
    EXPECT_EQ(field(after, 0, c.key), c.value);
    expectUndoAndRedo(before, after, QStringLiteral("属性"));
}

INSTANTIATE_TEST_SUITE_P(
    CommandUndo, CommandUndoSettings,
    testing::Values(SettingsCase{"LabelText", 7,
                                 [](QDialog& d) {
                                     dynamic_cast<LabelSettingsDialog&>(d).textEdit()->setText(
                                         QStringLiteral("Spindle"));
                                 },
                                 "labelText", "\"Spindle\""},
                    SettingsCase{"DroFormat", 1,
                                 [](QDialog& d) {
                                     dynamic_cast<DroSettingsDialog&>(d).formatEdit()->setText(
                                         QStringLiteral("%.2f"));
                                 },
                                 "droFormat", "\"%.2f\""},
                    SettingsCase{
                        "ButtonName", 4,
                        [](QDialog& d) {
                            dynamic_cast<ButtonSettingsDialog&>(d).buttonNameEdit()->setText(
                                QStringLiteral("Go"));
                        },
                        "buttonName", "\"Go\""}),
    NameFromWhat());

TEST_F(CommandUndo, ScreenColoursDialogIsOneStep) {
    open(threeLabels);
    const QByteArray before = documentBytes();
    EXPECT_EQ(colour(before, "screenBackground"), "\"#F0F0F0\"");
    dialogs.dialogHandlers.push_back([this](QDialog& dialog) {
        auto& colours = dynamic_cast<ColourSettingsDialog&>(dialog);
        // The handler is pushed to the front so the colour picker, which opens from inside this
        // dialog, is the next dialog handled.
        dialogs.dialogHandlers.push_front([](QDialog& picker) {
            dynamic_cast<QColorDialog&>(picker).setCurrentColor(Qt::black);
            return int(QDialog::Accepted);
        });
        // The stack's size is taken before the picker runs, to show that choosing a colour adds no
        // step until OK.
        const int steps = controls().undoStack().count();
        colours.redefineButton(7)->click(); // the screen background row
        // Shown at once by the document itself, yet no step until OK.
        EXPECT_EQ(controls().colours().value(ScreenColour::screenBackground), 0u);
        EXPECT_EQ(controls().undoStack().count(), steps);
        colours.okButton()->click();
        return colours.result();
    });
    triggerAction(frame, "screenColours");
    // Exactly two dialogs ran: the colours dialog and the picker it opened.
    EXPECT_EQ(dialogs.dialogsRun, 2) << "the colours and the picker";
    const QByteArray after = documentBytes();
    EXPECT_EQ(colour(after, "screenBackground"), "\"#000000\"");
    // Only the chosen row changes; every other colour keeps its bytes.
    EXPECT_EQ(colour(after, "droBackground"), colour(before, "droBackground"));
    expectUndoAndRedo(before, after, QStringLiteral("定义屏幕颜色"));
    // Undo after the redo in expectUndoAndRedo returns to the opened set, so the document is no
    // longer modified.
    triggerAction(frame, "editUndo");
    EXPECT_FALSE(doc().isModified());
}

} // namespace
