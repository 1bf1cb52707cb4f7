// The trial run through real input: clicks, hot keys, typed MDI lines, joystick drags and OEM
// screen switches, each seen in a DRO or an LED as the running screen paints it.
#include "DesignScene.h"
#include "FrameFixture.h"
#include "MachinePanel.h"
#include "OutlineDock.h"
#include "PaletteWindow.h"
#include "ProblemsDock.h"
#include "ProblemsModel.h"
#include "ScreenRenderer.h"
#include "ScreenSizeMenu.h"
#include "SimulationFile.h"
#include "TrialRunWindow.h"
#include "TrialView.h"
#include "TriggerAction.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {

// Screen 1: an X DRO, cycle start, zero X on hot key Z (0x5A), an OEM button (code 300) that
// switches to screen 2, a button without a function, a joystick, an MDI line, the "running" LED
// and the X++ limit input LED, and two controls sharing hot key Q (0x51). Screen 2: a Y DRO.
const QByteArray trialSet = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "functionCode": 0, "droFormat": "%+.4f",
     "rect": [10, 10, 210, 50]},
    {"kind": 4, "screenNumber": 1, "functionCode": 0, "buttonName": "Start",
     "rect": [10, 60, 110, 100]},
    {"kind": 4, "screenNumber": 1, "functionCode": 8, "buttonName": "Zero X", "hotKeyCode": 90,
     "rect": [120, 60, 220, 100]},
    {"kind": 4, "screenNumber": 1, "functionCode": 32, "oemCode": 300, "buttonName": "Next",
     "rect": [230, 60, 330, 100]},
    {"kind": 4, "screenNumber": 1, "functionCode": -1, "buttonName": "Nothing",
     "rect": [340, 60, 440, 100]},
    {"kind": 5, "screenNumber": 1, "rect": [10, 110, 110, 210]},
    {"kind": 9, "screenNumber": 1, "rect": [120, 110, 420, 140]},
    {"kind": 6, "screenNumber": 1, "functionCode": 4, "rect": [450, 10, 466, 26]},
    {"kind": 6, "screenNumber": 1, "functionCode": 28, "rect": [470, 10, 486, 26]},
    {"kind": 4, "screenNumber": 1, "functionCode": 3, "hotKeyCode": 81,
     "rect": [10, 220, 110, 260]},
    {"kind": 4, "screenNumber": 1, "functionCode": 1, "hotKeyCode": 81,
     "rect": [120, 220, 220, 260]},
    {"kind": 1, "screenNumber": 2, "functionCode": 1, "droFormat": "%+.4f",
     "rect": [10, 10, 210, 50]}]})";

const QRect droArea(10, 10, 200, 40);
const QPoint startButton(60, 80);
const QPoint oemButton(280, 80);
const QPoint emptyButton(390, 80);
const QPoint joystickCentre(60, 160);
const QPoint runningLed(458, 18);
const QPoint limitLed(478, 18);

// What a DRO at `droArea` paints when it shows `text`: a designer DRO whose format is that
// literal text draws it with the same painting.
QImage droShowing(const QByteArray& text) {
    ScreenSetContext context("windows-1252");
    ScreenSetData data;
    const QByteArray json = R"({"controls": [{"kind": 1, "screenNumber": 1, "droFormat": ")" +
                            text + R"(", "rect": [10, 10, 210, 50]}]})";
    EXPECT_TRUE(ScreenSetJson::pack(json, context.codePage, data).ok);
    return ScreenRenderer::render(data, context, 1, QSize(640, 480)).copy(droArea);
}

// Counts the paint events of the widgets it filters.
struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

} // namespace

class TrialRun : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        setPath = writeSet(QStringLiteral("trial.set"), trialSet);
        QFile json(SimulationFile::pathBeside(setPath));
        ASSERT_TRUE(json.open(QIODevice::WriteOnly));
        json.write(R"({"oemButtons": {"300": {"action": "switchScreen", "screen": 2}}})");
        json.close();
        ASSERT_TRUE(doc().openDocument(setPath));
        triggerAction(frame, "runTrial");
        ASSERT_NE(frame.trialRun(), nullptr);
    }

    TrialRunWindow& trial() { return *frame.trialRun(); }
    SimulatedMachine& machine() { return trial().machine(); }
    QWidget* surface() { return trial().view().viewport(); }
    QPoint onSurface(const QPoint& designPixel) {
        return trial().view().mapFromScene(QPointF(designPixel));
    }
    void clickAt(const QPoint& designPixel) {
        QTest::mouseClick(surface(), Qt::LeftButton, {}, onSurface(designPixel));
    }
    // The running screen as the window paints it.
    QImage painted() { return trial().scene().renderArea(QSize(640, 480)); }
    QImage paintedDro() { return painted().copy(droArea); }
    QRgb paintedAt(const QPoint& point) { return painted().pixel(point); }
    bool loggedAs(MachineMessageCode code) {
        for (const LoggedMessage& entry : machine().log()) {
            if (entry.message.code == code)
                return true;
        }
        return false;
    }
    void runFor(double seconds) {
        for (double at = 0; at < seconds; at += 0.05)
            trial().advance(0.05);
    }

    QString setPath;
};

TEST_F(TrialRun, LeavingReturnsTheDesignerUntouched) {
    ASSERT_TRUE(trial().isVisible());
    EXPECT_FALSE(frame.paletteBar().isVisible()) << "the floating palette would cover the trial";
    trial().close();
    EXPECT_EQ(frame.trialRun(), nullptr) << "F5 again, Escape or the close box leave";
    EXPECT_TRUE(frame.paletteBar().isVisible());

    click(QPoint(60, 30)); // selects the X DRO in the designer
    const int stepsBefore = controls().undoStack().index();
    triggerAction(frame, "runTrial");
    ASSERT_NE(frame.trialRun(), nullptr);
    EXPECT_EQ(trial().shownScreen(), 1) << "the trial starts on the designer's screen";
    clickAt(startButton);
    runFor(1);
    QTest::keyClick(&trial().view(), Qt::Key_Escape);
    EXPECT_EQ(frame.trialRun(), nullptr);
    EXPECT_EQ(controls().undoStack().index(), stepsBefore);
    EXPECT_TRUE(controls().undoStack().isClean()) << "the set is not marked modified";
    EXPECT_EQ(editor().currentScreen(), 1);
    EXPECT_EQ(selected(), (std::vector<const ControlRecord*>{&control(0)}));
}

TEST_F(TrialRun, ClickedButtonsRunTheMachineAndTheDroCounts) {
    EXPECT_EQ(paintedDro(), droShowing("+0.0000"));
    QTest::keyClicks(trial().view().mdiFields().front(), "G1 X5 F300");
    QTest::keyClick(trial().view().mdiFields().front(), Qt::Key_Return);
    runFor(0.5);
    EXPECT_EQ(machine().activity(), MachineActivity::Running);
    EXPECT_NE(paintedDro(), droShowing("+0.0000")) << "the DRO counts while the axis moves";
    runFor(2);
    EXPECT_EQ(paintedDro(), droShowing("+5.0000")) << "the typed MDI line ran to its end";
    EXPECT_TRUE(qGreen(paintedAt(runningLed)) - qRed(paintedAt(runningLed)) < 40)
        << "the running LED is dark once the line is done";

    QTest::keyClick(&trial().view(), Qt::Key_Z);
    trial().advance(0.02);
    EXPECT_EQ(paintedDro(), droShowing("+0.0000")) << "hot key Z zeroes X";
}

TEST_F(TrialRun, JoystickDragJogsAndInputLedsToggle) {
    QTest::mousePress(surface(), Qt::LeftButton, {}, onSurface(joystickCentre));
    QTest::mouseMove(surface(), onSurface(joystickCentre + QPoint(30, 0)));
    runFor(0.5);
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, onSurface(joystickCentre + QPoint(30, 0)));
    const double jogged = machine().dro(DroCode::PositionX);
    EXPECT_GT(jogged, 0) << "right jogs X the positive way";
    runFor(0.5);
    EXPECT_DOUBLE_EQ(machine().dro(DroCode::PositionX), jogged) << "the release stops the jog";
    EXPECT_EQ(paintedDro(), droShowing(QByteArray::number(jogged, 'f', 4).prepend('+')));

    const QRgb darkLimit = paintedAt(limitLed);
    clickAt(limitLed);
    trial().advance(0.02);
    EXPECT_TRUE(machine().input(LedSignal::LimitPlusX));
    EXPECT_NE(paintedAt(limitLed), darkLimit) << "the clicked input LED lights";
}

TEST_F(TrialRun, OemActionSwitchesTheScreen) {
    clickAt(oemButton);
    trial().advance(0.02);
    EXPECT_EQ(trial().shownScreen(), 2);
    EXPECT_EQ(paintedDro(), droShowing("+0.0000")) << "screen 2's Y DRO is drawn";
    EXPECT_EQ(painted().pixel(startButton), painted().pixel(QPoint(630, 470)))
        << "screen 1's buttons are gone";

    // The next trial starts again on the designer's screen, with that screen's previews.
    trial().close();
    triggerAction(frame, "runTrial");
    ASSERT_NE(frame.trialRun(), nullptr);
    EXPECT_EQ(trial().shownScreen(), 1);
    EXPECT_EQ(trial().scene().previewIndex().size(), 11u);
    EXPECT_NE(painted().pixel(startButton), painted().pixel(QPoint(630, 470)));
}

TEST_F(TrialRun, BadInputIsLoggedNotFatal) {
    clickAt(emptyButton);
    EXPECT_TRUE(loggedAs(MachineMessageCode::ButtonWithoutFunction));
    QTest::keyClick(&trial().view(), Qt::Key_Q);
    EXPECT_TRUE(loggedAs(MachineMessageCode::HotKeyShared));

    const QString program = dir.filePath(QStringLiteral("broken.nc"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("G1 X[1/0] F100\nG99.7\n");
    file.close();
    trial().loadProgram(program);
    const auto errors = std::count_if(machine().log().begin(), machine().log().end(),
                                      [](const LoggedMessage& entry) {
                                          return entry.message.severity() == FindingSeverity::Error;
                                      });
    EXPECT_GE(errors, 1) << "the program's errors are in the log";
    const ProblemsModel& problems = frame.problemsDock().problemsModel();
    ASSERT_FALSE(problems.programMessages().empty()) << "and in the problems dock";
    const int row = int(problems.findings().size());
    EXPECT_EQ(problems.index(row, ProblemsModel::ScreenColumn).data().toString(),
              QStringLiteral("broken.nc"));
    EXPECT_TRUE(problems.index(row, ProblemsModel::ControlColumn)
                    .data()
                    .toString()
                    .startsWith(QStringLiteral("1:")))
        << "the division by zero, on line 1";
    clickAt(startButton);
    runFor(0.5);
    EXPECT_NE(machine().activity(), MachineActivity::Running);

    trial().close();
    EXPECT_TRUE(frame.problemsDock().problemsModel().programMessages().empty())
        << "leaving the trial takes its program's messages away";
}

// The window stays between trials of one set, without previews while hidden; the next trial
// draws the set as it is then, and the machine goes on from where it was.
TEST_F(TrialRun, ASecondTrialShowsTheEditedSetAndTheMachineAsItWas) {
    QTest::keyClicks(trial().view().mdiFields().front(), "G1 X5 F3000");
    QTest::keyClick(trial().view().mdiFields().front(), Qt::Key_Return);
    runFor(1);
    ASSERT_DOUBLE_EQ(machine().dro(DroCode::PositionX), 5);
    TrialRunWindow* kept = frame.trialRun();
    trial().close();
    EXPECT_EQ(kept->scene().previewIndex().size(), 0u)
        << "edits in the designer cost a hidden trial nothing";

    const QRect movedDro = droArea.translated(0, 300);
    change(control(0), [](ControlRecord& dro) { dro.rect = dro.rect.translated(0, 300); });
    EXPECT_EQ(kept->scene().previewIndex().size(), 0u);
    const int stepsBefore = controls().undoStack().index();
    triggerAction(frame, "runTrial");
    ASSERT_EQ(frame.trialRun(), kept);
    EXPECT_DOUBLE_EQ(machine().dro(DroCode::PositionX), 5) << "the machine is where it was";
    EXPECT_EQ(painted().copy(movedDro), droShowing("+5.0000")) << "the DRO at its new place";
    EXPECT_NE(paintedDro(), droShowing("+5.0000")) << "and not at its old one";
    trial().close();
    EXPECT_EQ(controls().undoStack().index(), stepsBefore);
}

// Another set, or the same one read anew, starts from a machine at rest.
TEST_F(TrialRun, ReadingTheSetAgainStartsAFreshMachine) {
    runFor(0.1);
    QTest::keyClicks(trial().view().mdiFields().front(), "G1 X5 F3000");
    QTest::keyClick(trial().view().mdiFields().front(), Qt::Key_Return);
    runFor(1);
    ASSERT_DOUBLE_EQ(machine().dro(DroCode::PositionX), 5);
    trial().close();
    ASSERT_TRUE(doc().openDocument(setPath));
    triggerAction(frame, "runTrial");
    ASSERT_NE(frame.trialRun(), nullptr);
    EXPECT_DOUBLE_EQ(machine().dro(DroCode::PositionX), 0);
    EXPECT_EQ(paintedDro(), droShowing("+0.0000"));
}

// Entering and leaving take the focus from the designer's window and give it back. Its lists
// repaint for that only where it changes what they show: the colours of a selection.
TEST_F(TrialRun, TheDesignersListsRepaintForTheTrialOnlyWithASelection) {
    trial().close();
    auto& outline = *frame.findChild<OutlineDock*>();
    QWidget* lists[] = {outline.tree().viewport(), outline.tree().header()->viewport()};
    struct Case {
        const char* what;
        const ControlRecord* selected;
        bool repaints;
    };
    for (const Case c : {Case{"nothing selected", nullptr, false},
                         Case{"a control selected", &control(0), true}}) {
        select({});
        if (c.selected)
            select({c.selected});
        QCoreApplication::processEvents();
        PaintCounter counter;
        for (QWidget* list : lists)
            list->installEventFilter(&counter);
        triggerAction(frame, "runTrial");
        QCoreApplication::processEvents();
        ASSERT_TRUE(trial().isActiveWindow());
        trial().close();
        QCoreApplication::processEvents();
        for (QWidget* list : lists)
            list->removeEventFilter(&counter);
        EXPECT_EQ(counter.paints > 0, c.repaints) << c.what;
    }
}

// F5 and Escape leave from anywhere in the trial's window: from the running screen, and from
// the machine's panel, which keeps the focus once one of its buttons is clicked.
TEST_F(TrialRun, F5AndEscapeLeaveWhereverTheFocusIs) {
    struct Case {
        const char* where;
        bool inPanel;
        Qt::Key key;
    };
    for (const Case c :
         {Case{"the screen", false, Qt::Key_F5}, Case{"the screen", false, Qt::Key_Escape},
          Case{"the panel", true, Qt::Key_F5}, Case{"the panel", true, Qt::Key_Escape}}) {
        if (!frame.trialRun())
            triggerAction(frame, "runTrial");
        ASSERT_NE(frame.trialRun(), nullptr);
        QCoreApplication::processEvents();
        QWidget* focus = &trial().view();
        if (c.inPanel) {
            focus = &trial().machinePanel().holdButton();
            QTest::mouseClick(focus, Qt::LeftButton);
        }
        ASSERT_EQ(QApplication::focusWidget(), focus) << c.where;
        QTest::keyClick(focus, c.key);
        EXPECT_EQ(frame.trialRun(), nullptr)
            << c.where << " " << QKeySequence(c.key).toString().toStdString();
    }
}

// The whole controller screen shows, on the first trial and on the next.
TEST_F(TrialRun, TheWindowShowsTheWholeScreen) {
    const QSize screen = frame.screenSizes().current();
    for (int entry = 0; entry < 2; ++entry) {
        QCoreApplication::processEvents();
        const QRect shown = trial().view().viewport()->rect();
        EXPECT_TRUE(shown.contains(onSurface(QPoint(0, 0))));
        EXPECT_TRUE(shown.contains(onSurface(QPoint(screen.width() - 1, screen.height() - 1))))
            << "entry " << entry << ": the viewport is " << shown.width() << "x"
            << shown.height();
        trial().close();
        triggerAction(frame, "runTrial");
        ASSERT_NE(frame.trialRun(), nullptr);
    }
}

// The panel beside the trial drives the window's clock: its speed buttons and "to the end".
TEST_F(TrialRun, ThePanelSetsTheSpeedOfTime) {
    const QString program = dir.filePath(QStringLiteral("long.nc"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("G21 G90 G94\nG1 X100 F60\nM30\n"); // 100 s
    file.close();
    ASSERT_TRUE(trial().loadProgram(program));
    MachinePanel& panel = trial().machinePanel();
    QTest::mouseClick(&panel.runButton(), Qt::LeftButton);
    struct Case {
        int speed; // the button's position: 1x, 10x, 100x
        double expectedSeconds;
    };
    for (const Case c : {Case{0, 0.1}, Case{1, 1.0}, Case{2, 10.0}}) {
        QTest::mouseClick(&panel.speedButton(c.speed), Qt::LeftButton);
        const double before = machine().clock();
        trial().advance(0.1);
        EXPECT_NEAR(machine().clock() - before, c.expectedSeconds, 1e-9) << c.speed;
    }
    QTest::mouseClick(&panel.toEndButton(), Qt::LeftButton);
    for (int frame = 0; frame < 100 && machine().activity() == MachineActivity::Running; ++frame)
        trial().advance(1.0 / 60);
    EXPECT_EQ(machine().activity(), MachineActivity::Idle);
    EXPECT_EQ(paintedDro(), droShowing("+100.0000")) << "the program ran to its end";
}
