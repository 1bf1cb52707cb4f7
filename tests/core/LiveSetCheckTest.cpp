// The checks kept up to date edit by edit give what a full check of the set as it is gives, and
// a change is followed to the controls it affects without being touched itself.
#include "LiveSetCheck.h"

#include "ControlKind.h"
#include "KnownKinds.h"
#include "ScreenSetContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

using namespace ovra;

namespace ovra {
// Failures print the findings as the tool does, not as bytes.
static void PrintTo(const SetFinding& finding, std::ostream* out) {
    *out << finding.codeName().toStdString() << "@" << finding.control << "("
         << finding.arguments.texts().join(QLatin1Char(',')).toStdString() << ")";
}
} // namespace ovra

namespace {

using Id = LiveSetCheck::Id;

const KindFacts kinds = test::knownKinds();

// The set as the document holds it: records in drawing order, each with its id.
struct Set {
    std::vector<std::pair<Id, ControlRecord>> controls;
    Id nextId = 1;

    std::vector<Id> order() const {
        std::vector<Id> ids;
        for (const auto& [id, record] : controls)
            ids.push_back(id);
        return ids;
    }
    ControlList list() const {
        ControlList records;
        for (const auto& [id, record] : controls)
            records.push_back(makeRecord(record));
        return records;
    }
};

class LiveChecks : public testing::Test {
protected:
    void start(const Set& set) {
        live.setOrder(set.order());
        for (const auto& [id, record] : set.controls)
            live.takeIn(id, record);
        live.crossCheckAll();
        live.takeTouched();
    }

    std::vector<SetFinding> fullCheck(const Set& set) const {
        return SetChecker(context, QSize(1024, 768), kinds).check(set.list());
    }

    ScreenSetContext context{"windows-1252"};
    LiveSetCheck live{context, QSize(1024, 768), kinds};
};

// A small crowded set: few screens, few hot keys and a small area, so that edits keep making and
// breaking clashes and covers.
constexpr qint32 kindsUsed[] = {ControlKind::Dro,   ControlKind::Button,
                                ControlKind::Label, ControlKind::BitmapButton,
                                ControlKind::Led,   ControlKind::BitmapPicture};
constexpr qint32 hotKeysUsed[] = {0, 0, 0x41, 0x42, 0x8041};
const QByteArray formatsUsed[] = {"%+.4f", "%s", " ", "%.2f"};

// Where the controls lie and how far a move takes them.
struct Layout {
    int spread;  // corners lie in [0, spread)
    int largest; // widest and tallest control
    int jump;    // a move goes up to this far each way
};

class RandomEdits {
public:
    explicit RandomEdits(unsigned seed, Layout layout = {200, 160, 40})
        : random(seed), layout(layout) {}

    int below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random); }

    ControlRecord control() {
        ControlRecord record;
        record.kind = kindsUsed[below(6)];
        record.screenNumber = below(4);
        record.rect = Rect::fromSize(below(layout.spread), below(layout.spread),
                                     1 + below(layout.largest), below(layout.largest - 20));
        record.hotKeyCode = hotKeysUsed[below(5)];
        record.functionCode = below(4) == 0 ? -1 : 3;
        record.droFormat = formatsUsed[below(4)];
        record.bitmapName = "a.bmp";
        return record;
    }

    Set set(int count) {
        Set made;
        for (int i = 0; i < count; ++i)
            made.controls.push_back({made.nextId++, control()});
        return made;
    }

    // What one step did, for the message of a failure.
    std::string step(Set& set, LiveSetCheck& live) {
        auto& controls = set.controls;
        const std::size_t at = std::size_t(below(int(controls.size())));
        auto& [id, record] = controls[at];
        switch (below(10)) {
        case 0:
            record.rect = record.rect.translated(below(2 * layout.jump + 1) - layout.jump,
                                                 below(2 * layout.jump + 1) - layout.jump);
            break;
        case 1:
            // Now and then onto another control, as a stack of equal ones.
            if (below(3) == 0) {
                record.rect = controls[std::size_t(below(int(controls.size())))].second.rect;
                break;
            }
            record.rect.right = record.rect.left + below(layout.largest + 10);
            record.rect.bottom = record.rect.top + below(layout.largest - 10);
            break;
        case 2:
            record.hotKeyCode = hotKeysUsed[below(5)];
            break;
        case 3:
            record.droFormat = formatsUsed[below(4)];
            record.functionCode = below(2) == 0 ? -1 : 3;
            break;
        case 4:
            record.kind = kindsUsed[below(6)];
            break;
        case 5:
            record.screenNumber = below(4);
            break;
        case 6: {
            const Id arriving = set.nextId++;
            controls.insert(controls.begin() + qsizetype(at), {arriving, control()});
            live.setOrder(set.order());
            live.update(arriving, controls[at].second);
            return "insert " + std::to_string(arriving);
        }
        case 7: {
            const Id leaving = id;
            live.remove(leaving);
            controls.erase(controls.begin() + qsizetype(at));
            live.setOrder(set.order());
            return "remove " + std::to_string(leaving);
        }
        case 8: {
            std::shuffle(controls.begin(), controls.end(), random);
            live.setOrder(set.order());
            live.crossCheckAll();
            return "reorder";
        }
        default: {
            // Several controls in one step, as a drag of a selection moves them.
            const std::size_t other = std::size_t(below(int(controls.size())));
            controls[other].second.rect = controls[other].second.rect.translated(30, 0);
            record.rect = record.rect.translated(30, 0);
            live.update(controls[other].first, controls[other].second);
            live.update(id, record);
            return "move two";
        }
        }
        live.update(id, record);
        return "change " + std::to_string(id);
    }

private:
    std::mt19937 random;
    Layout layout;
};

struct EditRun {
    const char* what;
    unsigned seed;
    Layout layout;
    int controls;
};

void PrintTo(const EditRun& run, std::ostream* out) {
    *out << run.what;
}

class RandomEditRuns : public LiveChecks, public testing::WithParamInterface<EditRun> {};

TEST_P(RandomEditRuns, FindWhatAFullCheckFinds) {
    RandomEdits edits(GetParam().seed, GetParam().layout);
    Set set = edits.set(GetParam().controls);
    start(set);
    ASSERT_EQ(live.findings(), fullCheck(set));
    std::size_t clashes = 0;
    std::size_t covers = 0;
    // What a list of findings shows when, as the problems dock does, it takes every control's
    // findings after the order changed and only the touched controls' after other edits.
    std::map<Id, std::vector<SetFinding>> shown;
    const auto showAll = [&] {
        live.takeTouched();
        shown.clear();
        for (const Id id : set.order())
            shown[id] = live.findingsOf(id);
    };
    showAll();
    for (int step = 0; step < 400; ++step) {
        const std::size_t before = set.controls.size();
        const std::string what = edits.step(set, live);
        const std::vector<SetFinding> full = fullCheck(set);
        ASSERT_EQ(live.findings(), full) << "after step " << step << ": " << what;
        if (what == "reorder" || set.controls.size() != before) {
            showAll();
        } else {
            for (const Id id : live.takeTouched())
                shown[id] = live.findingsOf(id);
        }
        for (const Id id : set.order())
            ASSERT_EQ(shown[id], live.findingsOf(id)) << "after step " << step << ": " << what;
        for (const SetFinding& finding : full) {
            clashes += finding.code == FindingCode::DuplicateHotKey;
            covers += finding.code == FindingCode::HiddenBehindOthers;
        }
        if (set.controls.size() < 10) {
            set.controls.push_back({set.nextId++, edits.control()}), live.setOrder(set.order()),
                live.update(set.controls.back().first, set.controls.back().second);
            showAll();
        }
    }
    // The steps kept making the findings between controls that need following.
    EXPECT_GT(clashes, 100u);
    EXPECT_GT(covers, 100u);
}

const EditRun editRuns[] = {
    {"a small crowded set", 20241213, {200, 160, 40}, 30},
    {"a wide set whose moves cross many cells, from specks to large controls",
     20261213,
     {1500, 500, 400},
     120},
};

INSTANTIATE_TEST_SUITE_P(Sets, RandomEditRuns, testing::ValuesIn(editRuns));

// Each case edits one control; a finding appears on or leaves another control, which the
// checks must follow without being told about it.
struct FollowCase {
    const char* what;
    std::vector<ControlRecord> controls;
    std::size_t edited;
    std::function<void(ControlRecord&)> edit;
    std::size_t affected;
    FindingCode code;
    bool appears;
};

void PrintTo(const FollowCase& c, std::ostream* out) {
    *out << c.what;
}

ControlRecord on(qint32 screen, qint32 kind, Rect rect, qint32 hotKey = 0) {
    ControlRecord record;
    record.screenNumber = screen;
    record.kind = kind;
    record.rect = rect;
    record.hotKeyCode = hotKey;
    record.functionCode = 3;
    record.droFormat = "%.4f";
    return record;
}

const Rect small{10, 10, 60, 40};
const Rect large{0, 0, 300, 200};
const Rect away{500, 500, 800, 700};

class FollowedChanges : public LiveChecks, public testing::WithParamInterface<FollowCase> {};

TEST_P(FollowedChanges, ReachTheOtherControl) {
    const FollowCase& c = GetParam();
    Set set;
    for (const ControlRecord& record : c.controls)
        set.controls.push_back({set.nextId++, record});
    start(set);
    auto& [editedId, editedRecord] = set.controls[c.edited];
    c.edit(editedRecord);
    live.update(editedId, editedRecord);
    const Id affected = set.controls[c.affected].first;
    const std::vector<SetFinding> touched = live.findingsOf(affected);
    const bool found = std::any_of(touched.begin(), touched.end(),
                                   [&](const SetFinding& f) { return f.code == c.code; });
    EXPECT_EQ(found, c.appears);
    const std::vector<Id> told = live.takeTouched();
    EXPECT_NE(std::find(told.begin(), told.end(), affected), told.end())
        << "the dock is told to show the other control again";
    EXPECT_EQ(live.findings(), fullCheck(set));
}

const FollowCase followCases[] = {
    {"a hot key given to the first control clashes on the second",
     {on(1, ControlKind::Button, small, 0x42), on(1, ControlKind::Button, away, 0x41)},
     0,
     [](ControlRecord& r) { r.hotKeyCode = 0x41; },
     1,
     FindingCode::DuplicateHotKey,
     true},
    {"a persistent control's new hot key clashes on another screen",
     {on(0, ControlKind::Button, small, 0), on(5, ControlKind::Button, away, 0x41)},
     0,
     [](ControlRecord& r) { r.hotKeyCode = 0x41; },
     1,
     FindingCode::DuplicateHotKey,
     true},
    {"the first control moving to another screen ends the clash of the second",
     {on(1, ControlKind::Button, small, 0x41), on(1, ControlKind::Button, away, 0x41)},
     0,
     [](ControlRecord& r) { r.screenNumber = 2; },
     1,
     FindingCode::DuplicateHotKey,
     false},
    {"an opaque control moved over an earlier one hides it",
     {on(1, ControlKind::Label, small), on(1, ControlKind::Dro, away)},
     1,
     [](ControlRecord& r) { r.rect = large; },
     0,
     FindingCode::HiddenBehindOthers,
     true},
    {"a persistent opaque control grown over a screen's control hides it",
     {on(3, ControlKind::Label, small), on(0, ControlKind::Dro, {0, 0, 5, 5})},
     1,
     [](ControlRecord& r) { r.rect = large; },
     0,
     FindingCode::HiddenBehindOthers,
     true},
    {"a covering control that turns into a label shows what it hid",
     {on(1, ControlKind::Led, small), on(1, ControlKind::Dro, large)},
     1,
     [](ControlRecord& r) { r.kind = ControlKind::Label; },
     0,
     FindingCode::HiddenBehindOthers,
     false},
    {"a covering control moved to another screen shows what it hid",
     {on(1, ControlKind::Led, small), on(1, ControlKind::Dro, large)},
     1,
     [](ControlRecord& r) { r.screenNumber = 2; },
     0,
     FindingCode::HiddenBehindOthers,
     false},
};

INSTANTIATE_TEST_SUITE_P(OneEdit, FollowedChanges, testing::ValuesIn(followCases));

// A control is touched when its findings may differ, not for every edit: a drag of many
// controls that changes no finding leaves the list of findings alone.
TEST_F(LiveChecks, OnlyControlsWhoseFindingsChangedAreTouched) {
    Set set;
    set.controls.push_back({set.nextId++, on(1, ControlKind::Button, away, 0x41)});
    set.controls.push_back({set.nextId++, on(1, ControlKind::Led, small)});
    set.controls.push_back({set.nextId++, on(1, ControlKind::Dro, large)});
    start(set);
    struct Step {
        const char* what;
        std::size_t edited;
        std::function<void(ControlRecord&)> edit;
        std::vector<Id> touched;
    };
    const Step steps[] = {
        {"a move that changes nothing",
         0,
         [](ControlRecord& r) { r.rect = r.rect.translated(5, 0); },
         {}},
        {"a move under the DRO hides it",
         0,
         [](ControlRecord& r) {
             r.rect = Rect{20, 20, 80, 60};
         },
         {1}},
        {"a new DRO format", 2, [](ControlRecord& r) { r.droFormat = "%s"; }, {3}},
        {"a hot key shared with the first", 1, [](ControlRecord& r) { r.hotKeyCode = 0x41; }, {2}},
    };
    for (const Step& step : steps) {
        auto& [id, record] = set.controls[step.edited];
        step.edit(record);
        live.update(id, record);
        std::vector<Id> touched = live.takeTouched();
        std::sort(touched.begin(), touched.end());
        EXPECT_EQ(touched, step.touched) << step.what;
        EXPECT_EQ(live.findings(), fullCheck(set)) << step.what;
    }
}

TEST_F(LiveChecks, ARemovedControlNoLongerHidesOrClashes) {
    Set set;
    set.controls = {{1, on(1, ControlKind::Led, small, 0x41)},
                    {2, on(1, ControlKind::Dro, large, 0x41)},
                    {3, on(1, ControlKind::Dro, away, 0)}};
    set.nextId = 4;
    start(set);
    ASSERT_EQ(live.findingsOf(2).size(), 1u) << "the clash with the first";
    ASSERT_EQ(live.findingsOf(1).size(), 1u) << "hidden by the second";
    live.remove(2);
    set.controls.erase(set.controls.begin() + 1);
    live.setOrder(set.order());
    EXPECT_TRUE(live.findingsOf(1).empty());
    EXPECT_EQ(live.findings(), fullCheck(set));
}

// A large set holds its findings once per distinct text, not once per control, also after many
// edits have come and gone.
TEST_F(LiveChecks, EqualFindingsShareTheirArgumentsAcrossEdits) {
    ControlRecord own = on(1, ControlKind::Dro, small);
    own.droFormat = "%s";
    Set set;
    set.controls = {{1, own}, {2, own}, {3, on(2, ControlKind::Dro, away)}};
    set.nextId = 4;
    own.rect = away;
    start(set);
    const auto argumentsOf = [this](Id id) {
        const std::vector<SetFinding> found = live.findingsOf(id);
        return found.empty() ? QStringList() : found.front().arguments.texts();
    };
    ASSERT_EQ(argumentsOf(1), QStringList{"%s"});
    EXPECT_TRUE(argumentsOf(1).isSharedWith(argumentsOf(2)));
    // Thousands of distinct formats on one control, enough to have the unused ones dropped.
    ControlRecord& churned = set.controls[2].second;
    for (int i = 0; i < 5000; ++i) {
        churned.droFormat = QByteArray("x%") + QByteArray::number(i);
        live.update(3, churned);
    }
    set.controls.push_back({4, own});
    live.setOrder(set.order());
    live.update(4, own);
    EXPECT_TRUE(argumentsOf(4).isSharedWith(argumentsOf(1)));
    EXPECT_EQ(live.findings(), fullCheck(set));
}

// Ids come in any order: after a reorder the first control taken in need not have the lowest
// id, and controls placed later have higher ones.
TEST_F(LiveChecks, IdsTakenInOutOfOrderKeepTheirControls) {
    Set set;
    set.controls = {{500, on(1, ControlKind::Led, small, 0x41)},
                    {7, on(1, ControlKind::Dro, large, 0x41)},
                    {90, on(2, ControlKind::Button, away, 0)},
                    {3, on(1, ControlKind::Dro, small)}};
    set.nextId = 501;
    set.controls[2].second.functionCode = -1;
    start(set);
    EXPECT_EQ(live.findings(), fullCheck(set));
    for (const auto& [id, record] : set.controls)
        EXPECT_TRUE(live.knows(id)) << id;
    EXPECT_FALSE(live.knows(2));
    EXPECT_FALSE(live.knows(8));
    EXPECT_EQ(live.positionOf(3), 3);
    EXPECT_EQ(live.positionOf(2), -1);
    set.controls.push_back({set.nextId++, on(1, ControlKind::Dro, large)});
    live.setOrder(set.order());
    live.update(501, set.controls.back().second);
    live.remove(7);
    set.controls.erase(set.controls.begin() + 1);
    live.setOrder(set.order());
    EXPECT_FALSE(live.knows(7));
    EXPECT_EQ(live.findings(), fullCheck(set));
}

// Controls whose own findings keep growing, shrinking and changing their texts, so that what
// the check keeps of them is shared, let go and made anew many times over: the findings stay
// each control's own through all of it.
TEST_F(LiveChecks, OwnFindingsStayTheirControlsWhileTheirCountsChange) {
    ControlRecord none = on(1, ControlKind::Dro, small);
    ControlRecord one = none;
    one.droFormat = "%s";
    ControlRecord two = one;
    two.rect = Rect{1000, 700, 1100, 800}; // partly off the screen as well
    ControlRecord three = two;
    three.functionCode = -1;
    const ControlRecord variants[] = {none, one, two, three};
    Set set;
    for (int i = 0; i < 60; ++i) {
        set.controls.push_back({set.nextId++, variants[i % 4]});
        set.controls.back().second.screenNumber = 1 + i % 7;
    }
    start(set);
    ASSERT_EQ(live.findings(), fullCheck(set));
    std::mt19937 random(20261214);
    for (int step = 0; step < 6000; ++step) {
        auto& [id, record] = set.controls[random() % set.controls.size()];
        const qint32 screen = record.screenNumber;
        record = variants[random() % 4];
        record.screenNumber = screen;
        record.droFormat += QByteArray::number(step % 3); // fresh texts now and then
        live.update(id, record);
        if (step % 50 == 0 || step > 5900) {
            ASSERT_EQ(live.findings(), fullCheck(set)) << "after step " << step;
        }
    }
}

} // namespace
