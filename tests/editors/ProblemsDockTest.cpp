// The problems dock: lists the set checks' findings of the open set, follows its edits without
// holding up the interface, selects a finding's control on its screen, and marks the controls
// on the surface.
#include "ProblemsDock.h"
#include "FrameFixture.h"
#include "KindRegistry.h"
#include "PreviewTextMeasure.h"
#include "SetChecker.h"

#include "FlatTableView.h"
#include <QAction>
#include <QSignalSpy>

#include <tuple>

using namespace ovra;
using ovra::test::FrameFixture;

namespace {
// Screen 1: a DRO without a function and a well-made button; screen 2: a label that reaches
// past the right edge of the 1024-pixel screen.
const QByteArray problemSet = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "functionCode": -1, "rect": [100, 100, 300, 140]},
    {"kind": 4, "screenNumber": 1, "functionCode": 2, "buttonName": "Go", "rect": [400, 100, 480, 140]},
    {"kind": 7, "screenNumber": 2, "labelText": "Far", "rect": [990, 200, 1090, 220]}]})";
constexpr std::size_t dro = 0;
constexpr std::size_t label = 2;
} // namespace

class Problems : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_NE(dock, nullptr);
        dock->setLanguage(FindingLanguage::English);
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("problems.set"), problemSet)));
        waitForChecks();
    }

    void waitForChecks() {
        dock->finishPendingCheck();
        ASSERT_FALSE(dock->isChecking());
    }

    // code@control of every finding the dock shows, in its order.
    QStringList shown() {
        QStringList rows;
        for (const LocatedFinding& located : dock->findings())
            rows << QStringLiteral("%1@%2")
                        .arg(located.finding.codeName())
                        .arg(located.finding.control);
        return rows;
    }

    QModelIndex rowWithCode(const QString& code) {
        const QAbstractItemModel& model = *dock->list().model();
        const auto found = model.match(model.index(0, ProblemsModel::CodeColumn), Qt::DisplayRole,
                                       code, 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.front();
    }

    QString message(int row) {
        return dock->list().model()->index(row, ProblemsModel::MessageColumn).data().toString();
    }

    ProblemsDock* dock = frame.findChild<ProblemsDock*>();
};

TEST_F(Problems, ListsTheFindingsOfTheOpenSetInTheChosenLanguage) {
    EXPECT_EQ(shown(), (QStringList{"OVR003@0", "OVR012@2"}));
    ASSERT_EQ(dock->list().model()->rowCount(), 2);
    EXPECT_EQ(message(0), "no function is chosen");
    dock->setLanguage(FindingLanguage::Chinese);
    EXPECT_EQ(message(0), QStringLiteral("未选择功能"));
    EXPECT_EQ(dock->list().model()->headerData(ProblemsModel::CodeColumn, Qt::Horizontal),
              QStringLiteral("代码"));
}

TEST_F(Problems, AnEditIsCheckedAgainAndOnlyTheNewestResultShows) {
    QSignalSpy results(dock, &ProblemsDock::findingsChanged);
    // Three quick steps: the checks settle on the last of them.
    change(control(dro), [](ControlRecord& r) { r.functionCode = 3; });
    change(control(dro), [](ControlRecord& r) { r.droFormat = "%s"; });
    change(control(label), [](ControlRecord& r) { r.rect = {900, 200, 1000, 220}; });
    waitForChecks();
    EXPECT_EQ(shown(), (QStringList{"OVR001@0"}));
    EXPECT_GE(results.size(), 1);
    controls().undoStack().undo();
    waitForChecks();
    EXPECT_EQ(shown(), (QStringList{"OVR001@0", "OVR012@2"}));
}

TEST_F(Problems, TheListChecksTheWholeSetAgainOnRequest) {
    auto* again = dock->list().findChild<QAction*>(QStringLiteral("checkAllAgain"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(dock->list().actions().contains(again)) << "in the list's context menu";
    ASSERT_FALSE(dock->isChecking());
    again->trigger();
    EXPECT_TRUE(dock->isChecking());
    waitForChecks();
    EXPECT_EQ(shown(), (QStringList{"OVR003@0", "OVR012@2"}));
}

TEST_F(Problems, EditsWhileTheWholeSetIsCheckedAreInItsResult) {
    dock->list().findChild<QAction*>(QStringLiteral("checkAllAgain"))->trigger();
    ASSERT_TRUE(dock->isChecking());
    const ControlId droId = idOf(control(dro));
    const ControlId buttonId = idOf(control(1));
    const ControlId labelId = idOf(control(label));
    change(control(dro), [](ControlRecord& r) { r.functionCode = 3; });
    change(control(1), [](ControlRecord& r) { r.rect = {0, 0, 600, 300}; });
    controls().removeControls(QStringLiteral("delete"), {labelId});
    controls().undoStack().undo();
    // The button, drawn last, now hides the DRO.
    controls().reorderControls(QStringLiteral("order"), {droId, labelId, buttonId});
    waitForChecks();
    EXPECT_EQ(shown(), (QStringList{"OVR014@0", "OVR012@1"}));
}

TEST_F(Problems, DoubleClickSelectsTheControlOnItsScreen) {
    ASSERT_EQ(editor().currentScreen(), 1);
    const QModelIndex row = rowWithCode("OVR012");
    ASSERT_TRUE(row.isValid());
    dock->raise(); // it shares its place with the outline, in front by default
    FlatTableView& list = dock->list();
    ASSERT_TRUE(list.isVisible());
    const QPoint at = list.visualRect(row).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(editor().currentScreen(), 2);
    EXPECT_EQ(selected(), (std::vector<const ControlRecord*>{&control(label)}));
}

TEST_F(Problems, ControlsWithFindingsCarryAMarkOfTheirWorstSeverity) {
    const auto& marks = view().findingMarks().marks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks.at(idOf(control(dro))), FindingSeverity::Warning);
    view().resetZoom();
    const QImage surface = view().viewport()->grab().toImage();
    const QPoint corner = view().mapFromScene(QPointF(300 - 2, 100 + 1));
    EXPECT_EQ(surface.pixelColor(corner), QColor(240, 190, 0));
    const QPoint cleanCorner = view().mapFromScene(QPointF(480 - 2, 100 + 1));
    EXPECT_NE(surface.pixelColor(cleanCorner), QColor(240, 190, 0));
}

// What the dock shows after each edit, without waiting for a full check, is what a full check of
// the set as it is finds; the rows of untouched controls stay in place.
TEST_F(Problems, EachEditUpdatesTheRowsItAffectsInPlace) {
    const QAbstractItemModel& model = *dock->list().model();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const auto fullCheck = [this] {
        QStringList rows;
        const PreviewTextMeasure measure;
        for (const SetFinding& finding :
             SetChecker(frame.screenSet(), QSize(1024, 768), KindRegistry::facts(), &measure)
                 .check(controls().controls()))
            rows << QStringLiteral("%1@%2").arg(finding.codeName()).arg(finding.control);
        return rows;
    };
    struct Step {
        const char* what;
        std::function<void()> edit;
        QStringList expected;
    };
    const ControlId button = idOf(control(1));
    const auto changeButton = [&](const std::function<void(ControlRecord&)>& how) {
        change(*controls().find(button), how);
    };
    const std::vector<Step> steps = {
        {"the label takes a hot key and moves to the button's screen",
         [&] {
             change(control(label), [](ControlRecord& r) { r.hotKeyCode = 0x41; });
             change(control(label), [](ControlRecord& r) { r.screenNumber = 1; });
         },
         {"OVR003@0", "OVR012@2"}},
        {"the button takes the label's hot key: the clash shows on the label",
         [&] { changeButton([](ControlRecord& r) { r.hotKeyCode = 0x41; }); },
         {"OVR003@0", "OVR010@2", "OVR012@2"}},
        {"the button grows over the DRO drawn before it and hides it",
         [&] { changeButton([](ControlRecord& r) {
                   r.rect = {0, 0, 600, 300};
               }); },
         {"OVR003@0", "OVR014@0", "OVR010@2", "OVR012@2"}},
        {"the DRO goes: the rows after it move up",
         [&] { controls().removeControls(QStringLiteral("delete"), {idOf(control(dro))}); },
         {"OVR010@1", "OVR012@1"}},
        {"undone",
         [&] { controls().undoStack().undo(); },
         {"OVR003@0", "OVR014@0", "OVR010@2", "OVR012@2"}},
    };
    for (const Step& step : steps) {
        step.edit();
        EXPECT_FALSE(dock->isChecking()) << step.what << ": no full check follows an edit";
        EXPECT_EQ(shown(), step.expected) << step.what;
        EXPECT_EQ(shown(), fullCheck()) << step.what;
    }
    EXPECT_EQ(resets.size(), 0) << "rows are updated, not the list made again";
    const auto& marks = view().findingMarks().marks();
    EXPECT_EQ(marks.size(), 2u);
    EXPECT_TRUE(marks.contains(idOf(control(dro))) && marks.contains(idOf(control(label))));
}

// A program's messages come and go as rows after the set's findings; clearing none when none
// are shown is no change, so the list is not laid out again.
TEST_F(Problems, ProgramMessagesResetTheListOnlyWhenTheyChange) {
    const std::size_t findings = dock->findings().size();
    const std::vector<MachineMessage> error{{MachineMessageCode::DivisionByZero, 1, 5, {}}};
    struct Case {
        const char* step;
        std::vector<MachineMessage> messages;
        int resets;
        std::size_t rows;
    };
    const Case steps[] = {
        {"none over none", {}, 0, findings},
        {"an error", error, 1, findings + 1},
        {"none over the error", {}, 1, findings},
        {"none again", {}, 0, findings},
    };
    for (const Case& c : steps) {
        QSignalSpy resets(dock->list().model(), &QAbstractItemModel::modelReset);
        dock->showProgramMessages(QStringLiteral("part.nc"), c.messages);
        EXPECT_EQ(resets.count(), c.resets) << c.step;
        EXPECT_EQ(std::size_t(dock->list().model()->rowCount()), c.rows) << c.step;
    }
}

// The rows keep findings packed; each comes back, and reads, exactly as it went in, whatever
// its arguments look like, through whole updates and the control-by-control edits that make
// the kept argument lists be packed again.
TEST(ProblemsRows, GiveBackEachFindingAsItCame) {
    const QStringList argumentCases[] = {
        {},
        {"12"},
        {"0"},
        {"007"},
        {"-3"},
        {"+5"},
        {"4294967295"},
        {"2147483648"},
        {"12", "3"},
        {"%1"},
        {"a", "%2", "b"},
        {""},
        {QStringLiteral("宽")},
    };
    std::vector<LocatedFinding> findings;
    for (const QStringList& arguments : argumentCases) {
        const qsizetype at = qsizetype(findings.size());
        findings.push_back(
            {{FindingCode::CaptionClipped, qint32(at % 3), at, arguments}, ControlId(100 + at)});
    }
    ProblemsModel model;
    model.setLanguage(FindingLanguage::English);
    model.updateFindings(findings);
    ASSERT_EQ(model.findings().size(), findings.size());
    for (std::size_t row = 0; row < findings.size(); ++row) {
        const SetFinding& finding = findings[row].finding;
        EXPECT_EQ(model.findings()[row].finding, finding) << row;
        EXPECT_EQ(model.findings()[row].control, findings[row].control) << row;
        EXPECT_EQ(model.index(int(row), ProblemsModel::MessageColumn).data().toString(),
                  finding.message(FindingLanguage::English))
            << row;
    }
    // Thousands of distinct lists on the last control, one edit after another.
    const qsizetype last = qsizetype(findings.size()) - 1;
    for (int i = 0; i < 5000; ++i) {
        findings.back().finding.arguments = {QStringLiteral("w%1").arg(i), QStringLiteral("x")};
        model.setFindingsOf(findings.back().control, last, {findings.back().finding});
    }
    EXPECT_EQ(model.findings().size(), findings.size());
    for (std::size_t row = 0; row < findings.size(); ++row)
        EXPECT_EQ(model.findings()[row].finding, findings[row].finding) << row;
    // A whole update that changes one argument in the middle changes that row alone.
    findings[4].finding.arguments = {"-4"};
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.updateFindings(findings);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().at(0).toModelIndex().row(), 4);
    EXPECT_EQ(changed.front().at(1).toModelIndex().row(), 4);
    EXPECT_EQ(model.findings()[4].finding.arguments, QStringList{"-4"});
}

// A control whose findings grow or shrink in number has only the difference inserted or
// removed, after the rows both have are changed in place; a view following the signals sees
// the rows the model holds.
TEST(ProblemsRows, OnlyTheDifferenceInNumberIsInsertedOrRemoved) {
    struct Case {
        int before;
        int after;
    };
    const Case cases[] = {{3, 3}, {3, 5}, {5, 2}, {0, 2}, {2, 0}};
    const auto findingsOf = [](qsizetype position, int count, int salt) {
        std::vector<SetFinding> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(
                {FindingCode::CaptionClipped, 1, position, {QString::number(salt * 100 + i)}});
        }
        return made;
    };
    for (const Case& c : cases) {
        std::vector<LocatedFinding> all;
        for (const auto& [control, position, count] :
             {std::tuple{ControlId(1), qsizetype(0), 2},
              std::tuple{ControlId(2), qsizetype(1), c.before},
              std::tuple{ControlId(3), qsizetype(2), 2}}) {
            for (SetFinding& finding : findingsOf(position, count, 1))
                all.push_back({finding, control});
        }
        ProblemsModel model;
        model.setLanguage(FindingLanguage::English);
        model.updateFindings(all);
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, ProblemsModel::MessageColumn).data().toString();
        int inserted = 0;
        int removed = 0;
        QObject::connect(
            &model, &QAbstractItemModel::rowsInserted,
            [&](const QModelIndex&, int first, int last) {
                inserted += last - first + 1;
                for (int row = first; row <= last; ++row) {
                    shown.insert(row,
                                 model.index(row, ProblemsModel::MessageColumn).data().toString());
                }
            });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [&](const QModelIndex&, int first, int last) {
                             removed += last - first + 1;
                             shown.remove(first, last - first + 1);
                         });
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged,
            [&](const QModelIndex& from, const QModelIndex& to) {
                for (int row = from.row(); row <= to.row(); ++row) {
                    shown[row] = model.index(row, ProblemsModel::MessageColumn).data().toString();
                }
            });
        const std::vector<SetFinding> fresh = findingsOf(1, c.after, 2);
        model.setFindingsOf(2, 1, fresh);
        const std::string step = std::to_string(c.before) + " to " + std::to_string(c.after);
        EXPECT_EQ(inserted, std::max(0, c.after - c.before)) << step;
        EXPECT_EQ(removed, std::max(0, c.before - c.after)) << step;
        QStringList expected;
        for (int row = 0; row < model.rowCount(); ++row)
            expected << model.index(row, ProblemsModel::MessageColumn).data().toString();
        EXPECT_EQ(shown, expected) << step;
        ASSERT_EQ(model.rowCount(), 4 + c.after) << step;
        EXPECT_EQ(model.findings()[2].control, c.after > 0 ? ControlId(2) : ControlId(3)) << step;
    }
}

// A control's findings put back as they were report nothing, and a changed one reports only
// the rows that differ: a drag of many controls keeps most findings, and each report repaints.
TEST(ProblemsRows, OnlyRowsThatDifferAreReportedChanged) {
    struct Case {
        std::vector<int> changed; // which of the control's four findings get a new argument
        std::optional<std::pair<int, int>> reported;
    };
    const Case cases[] = {{{}, std::nullopt}, {{1}, std::pair{2, 2}}, {{0, 2}, std::pair{1, 3}}};
    for (const Case& c : cases) {
        std::vector<LocatedFinding> all{{{FindingCode::CaptionClipped, 1, 0, {"a"}}, 1}};
        std::vector<SetFinding> own;
        for (int i = 0; i < 4; ++i)
            own.push_back({FindingCode::CaptionClipped, 1, 1, {QString::number(i)}});
        for (const SetFinding& finding : own)
            all.push_back({finding, 2});
        ProblemsModel model;
        model.updateFindings(all);
        for (const int i : c.changed)
            own[std::size_t(i)].arguments = {QStringLiteral("new")};
        QSignalSpy reports(&model, &QAbstractItemModel::dataChanged);
        model.setFindingsOf(2, 1, own);
        ASSERT_EQ(reports.count(), c.reported ? 1 : 0) << c.changed.size();
        if (c.reported) {
            EXPECT_EQ(reports.front().at(0).toModelIndex().row(), c.reported->first);
            EXPECT_EQ(reports.front().at(1).toModelIndex().row(), c.reported->second);
        }
        for (std::size_t i = 0; i < own.size(); ++i)
            EXPECT_EQ(model.findings()[i + 1].finding, own[i]) << i;
    }
}

// The short columns are sized from the widest text they can hold, not by measuring rows after
// each edit; whatever an edit or a program brings, none is narrower than its contents.
TEST_F(Problems, ShortColumnsHoldTheirWidestText) {
    FlatTableView& table = dock->list();
    const QAbstractItemView& view = table; // where measuring a column's rows is public
    const auto expectEveryColumnHoldsItsRows = [&](const char* step) {
        for (const int column : {ProblemsModel::SeverityColumn, ProblemsModel::CodeColumn,
                                 ProblemsModel::ScreenColumn, ProblemsModel::ControlColumn})
            EXPECT_GE(table.columnWidth(column), view.sizeHintForColumn(column))
                << step << ", column " << column;
    };
    expectEveryColumnHoldsItsRows("opened");
    change(control(dro), [](ControlRecord& r) { r.screenNumber = -1234567; });
    ASSERT_TRUE(rowWithCode(QStringLiteral("OVR003")).isValid());
    expectEveryColumnHoldsItsRows("a finding on a screen with a long number");
    dock->showProgramMessages(QStringLiteral("a program with a rather long name.nc"),
                              {{MachineMessageCode::DivisionByZero, 123456, 78, {}}});
    expectEveryColumnHoldsItsRows("a program's message");
    dock->setLanguage(FindingLanguage::Chinese);
    expectEveryColumnHoldsItsRows("in Chinese");
}
