/*
 * Tests SetDiff::compare, which pairs the controls of two screen sets and reports each one as
 * added, removed or kept. Kept controls carry moved, resized and restacked flags and the fields
 * whose values changed, and colour changes are listed after the controls. The helpers form a
 * pipeline: setOf builds records from short Control descriptions, compareSets loads them into two
 * ScreenSetData values and compares them, and describe flattens the result into one string. The
 * parameterised cases check that string against expected pairings, and the later tests check field
 * values, counts, every single field, large crowds, long blocks and code pages.
 */
#include "SetDiff.h"
#include "CodePage.h"
#include "ControlKind.h"
#include "ScreenSetJsonFields.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ovra;

namespace {

// A short description of one test control: a null text sets neither caption, and a function of -1
// is the default for controls that don't name one.
struct Control {
    qint32 kind;
    qint32 screen;
    Rect rect;
    const char* text = nullptr; // the caption: a button's name, a label's text
    qint32 function = -1;
};

// Builds one fresh record per description, in order, so a control's index in the vector is the
// index that describe prints.
ControlList setOf(const std::vector<Control>& controls) {
    ControlList list;
    for (const Control& control : controls) {
        auto record = makeRecord();
        record->kind = control.kind;
        record->screenNumber = control.screen;
        record->rect = control.rect;
        record->functionCode = control.function;
        // Only labels take the text as labelText; every other kind, a DRO included, takes it as
        // buttonName, which is why the DRO case reports buttonName.
        if (control.text && control.kind == ControlKind::Label)
            record->labelText = control.text;
        else if (control.text)
            record->buttonName = control.text;
        list.push_back(std::move(record));
    }
    return list;
}

// One word a difference: "+1" added as control 1, "-0" removed, "0>1" kept with what changed.
std::string describe(const SetDiff& diff) {
    QStringList words;
    for (const SetDiff::Control& control : diff.controls) {
        if (control.change == SetDiff::Control::Change::Added) {
            words << QStringLiteral("+%1").arg(control.after);
            continue;
        }
        if (control.change == SetDiff::Control::Change::Removed) {
            words << QStringLiteral("-%1").arg(control.before);
            continue;
        }
        // Kept controls print their before and after indices, then the flags, then the names of
        // the changed fields.
        QString word = QStringLiteral("%1>%2").arg(control.before).arg(control.after);
        if (control.moved)
            word += QStringLiteral(" moved");
        if (control.resized)
            word += QStringLiteral(" resized");
        if (control.restacked)
            word += QStringLiteral(" restacked");
        for (const SetDiff::FieldChange& change : control.fields) {
            // The rect field is skipped because a changed rect already shows as moved or resized,
            // so "1>1 moved" carries no extra rect word.
            if (change.field != ControlFields::rect)
                word += QLatin1Char(' ') + SetDiff::fieldName(change.field);
        }
        words << word;
    }
    // Colour changes come after all the controls and are named through ScreenColours::name.
    for (const SetDiff::ColourChange& colour : diff.colours)
        words << QStringLiteral("colour %1").arg(ScreenColours::name(colour.index));
    // Gives an empty string when there are no differences, which the cases use to mean the sets
    // are the same.
    return words.join(QStringLiteral("; ")).toStdString();
}

// Rebuilds both record lists into fresh ScreenSetData values and runs tweakAfter only on the after
// side. Both sides are compared under windows-1252, so the texts in these cases are read the same
// way.
SetDiff compareSets(const ControlList& before, const ControlList& after,
                    const std::function<void(ScreenSetData&)>& tweakAfter = {}) {
    const CodePage page("windows-1252");
    ScreenSetData old;
    ScreenSetData now;
    for (const RecordPtr& record : before)
        old.records.push_back(makeRecord(*record));
    for (const RecordPtr& record : after)
        now.records.push_back(makeRecord(*record));
    if (tweakAfter)
        tweakAfter(now);
    return SetDiff::compare(old, page, now, page);
}

constexpr qint32 label = ControlKind::Label;
constexpr qint32 button = ControlKind::Button;
constexpr qint32 dro = ControlKind::Dro;

// expected is the describe() output for the pair, with "" meaning no difference.
struct DiffCase {
    const char* what;
    std::vector<Control> before;
    std::vector<Control> after;
    const char* expected;
};

// Lets gtest show a failing case by its description rather than by its bytes.
void PrintTo(const DiffCase& c, std::ostream* out) {
    *out << c.what;
}

// Rects a, b and c are stacked 40 pixels apart in one column, and far lies well away from all
// three.
std::vector<DiffCase> diffCases() {
    const Rect a{10, 10, 110, 40};
    const Rect b{10, 50, 110, 80};
    const Rect c{10, 90, 110, 120};
    const Rect far{600, 400, 700, 430};
    std::vector<DiffCase> cases;
    const auto add = [&](const char* what, std::initializer_list<Control> before,
                         std::initializer_list<Control> after, const char* expected) {
        cases.push_back({what, before, after, expected});
    };
    add("same sets", {{label, 1, a, "X"}, {button, 2, b, "Go"}},
        {{label, 1, a, "X"}, {button, 2, b, "Go"}}, "");
    add("a control added", {{label, 1, a, "X"}}, {{label, 1, a, "X"}, {button, 1, b, "Go"}}, "+1");
    add("a control removed", {{label, 1, a, "X"}, {button, 1, b, "Go"}}, {{button, 1, b, "Go"}},
        "-0");
    add("a control inserted between two", {{label, 1, a, "X"}, {label, 1, c, "Z"}},
        {{label, 1, a, "X"}, {button, 1, b, "Go"}, {label, 1, c, "Z"}}, "+1");
    // Y keeps its pairing at index 1 even after a long move, since its kind, screen and caption
    // still match.
    add("a caption moved far", {{label, 1, a, "X"}, {label, 1, b, "Y"}},
        {{label, 1, a, "X"}, {label, 1, far, "Y"}}, "1>1 moved");
    add("a control resized in place", {{button, 1, a, "Go"}},
        {{button, 1, Rect{10, 10, 160, 40}, "Go"}}, "0>0 resized");
    add("a caption edited in place", {{label, 1, a, "Old"}}, {{label, 1, a, "New"}},
        "0>0 labelText");
    add("a DRO moved and reformatted keeps its function", {{dro, 1, a, nullptr, 5}},
        {{dro, 1, far, "renamed", 5}}, "0>0 moved buttonName");
    // With three labels reversed, only two are flagged: Z (2>0) and Y (1>1). X (0>2) is paired but
    // not listed, since nothing else about it changed.
    add("reversed in the file", {{label, 1, a, "X"}, {label, 1, b, "Y"}, {label, 1, c, "Z"}},
        {{label, 1, c, "Z"}, {label, 1, b, "Y"}, {label, 1, a, "X"}},
        "2>0 restacked; 1>1 restacked");
    // The screen numbers -3 and 70000 must behave like ordinary ones, and each screen's two labels
    // are reversed.
    add("reversed on screens numbered as no controller numbers them",
        {{label, -3, a, "X"}, {label, 70000, a, "P"}, {label, -3, b, "Y"}, {label, 70000, b, "Q"}},
        {{label, 70000, b, "Q"}, {label, -3, b, "Y"}, {label, 70000, a, "P"}, {label, -3, a, "X"}},
        "3>0 restacked; 2>1 restacked");
    // Only screen 1's order within the file changes, so screen 2's labels, interleaved with it,
    // stay unreported.
    add("one screen restacked, the one interleaved with it kept",
        {{label, 1, a, "X"}, {label, 2, a, "P"}, {label, 1, b, "Y"}, {label, 2, b, "Q"}},
        {{label, 1, b, "Y"}, {label, 2, a, "P"}, {label, 1, a, "X"}, {label, 2, b, "Q"}},
        "2>0 restacked");
    // A change in the order across screens alone is no difference, because stacking is judged
    // within each screen.
    add("screens interleaved differently in the file", {{label, 1, a, "X"}, {label, 2, a, "Y"}},
        {{label, 2, a, "Y"}, {label, 1, a, "X"}}, "");
    add("look-alikes moved and swapped in the file",
        {{label, 1, a, "Start"}, {label, 1, b, "Stop"}},
        {{label, 1, Rect{210, 50, 310, 80}, "Stop"}, {label, 1, Rect{210, 10, 310, 40}, "Start"}},
        "1>0 moved restacked; 0>1 moved");
    // A different kind or screen prevents pairing, even at the same place with the same caption,
    // so the control shows as one add and one remove.
    add("another kind in the same place", {{label, 1, a, "X"}}, {{button, 1, a, "X"}}, "+0; -0");
    add("the same control on another screen", {{label, 1, a, "X"}}, {{label, 2, a, "X"}}, "+0; -0");
    add("one label gone, an unrelated one elsewhere", {{label, 1, a, "Old"}},
        {{label, 1, far, "New"}}, "+0; -0");
    // The first twin stays paired with its unchanged copy, and the edit is reported on index 1.
    add("an edit beside an unchanged twin", {{button, 1, a, "Go"}, {button, 1, a, "Go"}},
        {{button, 1, a, "Go"}, {button, 1, a, "Went"}}, "1>1 buttonName");
    return cases;
}

} // namespace

class SetDiffCases : public testing::TestWithParam<DiffCase> {};

TEST_P(SetDiffCases, ReportsEachControlByWhatChanged) {
    const SetDiff diff = compareSets(setOf(GetParam().before), setOf(GetParam().after));
    EXPECT_EQ(describe(diff), GetParam().expected);
    // same() must agree with whether describe found anything.
    EXPECT_EQ(diff.same(), std::string(GetParam().expected).empty());
}

INSTANTIATE_TEST_SUITE_P(Pairs, SetDiffCases, testing::ValuesIn(diffCases()),
                         ovra::test::NameFromWhat());

// Only the after record gets the hot key, lock and colour change. Its rect shifts 20 pixels right
// with the same width, which counts as moved but not resized.
TEST(SetDiff, ReportsTheOldAndNewValuesOfEachChangedField) {
    const ControlList before = setOf({{button, 1, Rect{10, 10, 110, 40}, "Go", 3}});
    const ControlList after = setOf({{button, 1, Rect{30, 10, 130, 40}, "Go", 3}});
    const SetDiff diff = compareSets(before, after, [](ScreenSetData& data) {
        data.records[0]->hotKeyCode = 0x70;
        data.records[0]->locked = true;
        data.colours.setAt(0, 0x303030);
    });
    ASSERT_EQ(diff.controls.size(), 1u);
    const std::vector<SetDiff::FieldChange>& fields = diff.controls[0].fields;
    // The fields are expected in the order hotKeyCode, locked, rect, with rect listed even though
    // describe hides it.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].field, ControlFields::hotKeyCode);
    EXPECT_EQ(std::get<qint32>(fields[0].before), 0);
    EXPECT_EQ(std::get<qint32>(fields[0].after), 0x70);
    EXPECT_EQ(fields[1].field, ControlFields::locked);
    EXPECT_EQ(fields[2].field, ControlFields::rect);
    EXPECT_EQ(std::get<Rect>(fields[2].before), (Rect{10, 10, 110, 40}));
    EXPECT_EQ(std::get<Rect>(fields[2].after), (Rect{30, 10, 130, 40}));
    ASSERT_EQ(diff.colours.size(), 1u);
    EXPECT_EQ(diff.colours[0].after, 0x303030u);
    const SetDiff::Counts counts = diff.counts();
    EXPECT_EQ(counts.moved, 1);
    // changed counts one control, not its three changed fields.
    EXPECT_EQ(counts.changed, 1);
    EXPECT_EQ(counts.colours, 1);
    EXPECT_EQ(counts.added + counts.removed + counts.resized + counts.restacked, 0);
}

// A value other than `value`, of its kind, within the range any field of that kind holds.
ControlFields::Value otherThan(const ControlFields::Value& value) {
    if (const auto* number = std::get_if<qint32>(&value))
        return *number == 0 ? 1 : 0;
    if (const auto* rect = std::get_if<Rect>(&value))
        return rect->translated(0, 1);
    return QByteArray("other");
}

// A record that differs from another in any one field alone is never taken for it: the middle
// of three alike controls is listed with that field changed and nothing else, or, where the
// field tells kinds or screens apart, as removed and added.
TEST(SetDiff, EachFieldAloneMakesADifference) {
    // Three identical buttons that differ only in rect, so changing the middle one cannot make it
    // look like a neighbour.
    const ControlList before = setOf({{button, 1, Rect{10, 10, 110, 40}, "Go", 3},
                                      {button, 1, Rect{10, 50, 110, 80}, "Go", 3},
                                      {button, 1, Rect{10, 90, 110, 120}, "Go", 3}});
    for (int field = 0; field < ControlFields::count; ++field) {
        SCOPED_TRACE(SetDiff::fieldName(field).toStdString());
        const SetDiff diff = compareSets(before, before, [field](ScreenSetData& data) {
            ControlRecord& middle = *data.records[1];
            // Only the middle record on the after side is changed, one field per loop pass.
            ControlFields::set(middle, field, otherThan(ControlFields::get(middle, field)));
        });
        ASSERT_FALSE(diff.same());
        for (const SetDiff::Control& control : diff.controls) {
            // Every reported entry must involve index 1: the two untouched neighbours must stay
            // paired and unreported.
            EXPECT_TRUE(control.before == 1 || control.after == 1);
            if (control.change != SetDiff::Control::Change::Kept)
                continue;
            // A kept pairing must list exactly the one field that was altered.
            ASSERT_EQ(control.fields.size(), 1u);
            EXPECT_EQ(control.fields[0].field, field);
        }
    }
}

// Every label has the empty record's texts, so only the overlap can tell them apart.
TEST(SetDiff, CrowdedLookAlikesEachMovedAPixelPairWithThemselves) {
    ControlList before;
    ControlList after;
    // 3000 text-less labels on a 60-column grid spaced 17 by 15 but sized 40 by 20, so neighbours
    // overlap. For example, i = 61 sits at (17, 15).
    for (qint32 i = 0; i < 3000; ++i) {
        auto record = makeRecord();
        record->kind = label;
        record->screenNumber = 1;
        record->rect = Rect::fromSize((i % 60) * 17, (i / 60) * 15, 40, 20);
        auto moved = makeRecord(*record);
        // Each copy is shifted one pixel right, so it overlaps its own original more than any
        // neighbour.
        moved->rect = record->rect.translated(1, 0);
        before.push_back(std::move(record));
        after.push_back(std::move(moved));
    }
    const SetDiff diff = compareSets(before, after);
    ASSERT_EQ(diff.controls.size(), 3000u);
    for (const SetDiff::Control& control : diff.controls) {
        ASSERT_EQ(control.before, control.after);
        ASSERT_TRUE(control.moved);
        ASSERT_FALSE(control.restacked);
    }
}

// A block longer than any look-ahead inserted in the middle, and another removed further on.
TEST(SetDiff, LongBlocksInsertedAndRemovedLeaveTheRestPaired) {
    std::vector<Control> before;
    // 200 buttons spread over screens 1 to 3, each with its own function code and place.
    for (qint32 i = 0; i < 200; ++i)
        before.push_back({button, 1 + i % 3, Rect::fromSize(i, i, 50, 20), nullptr, i});
    // The after list keeps 0–49, inserts 30 labels, keeps 50–119, drops 120–159 and keeps 160–199.
    std::vector<Control> after(before.begin(), before.begin() + 50);
    for (qint32 i = 0; i < 30; ++i)
        after.push_back({label, 1, Rect::fromSize(500 + i, 0, 50, 20)});
    after.insert(after.end(), before.begin() + 50, before.begin() + 120);
    after.insert(after.end(), before.begin() + 160, before.end());
    const SetDiff diff = compareSets(setOf(before), setOf(after));
    const SetDiff::Counts counts = diff.counts();
    EXPECT_EQ(counts.added, 30);
    EXPECT_EQ(counts.removed, 40);
    EXPECT_EQ(counts.moved + counts.resized + counts.changed + counts.restacked, 0);
    // 70 entries means only the 30 additions and 40 removals are listed, and the other 160 pair
    // with no change.
    EXPECT_EQ(diff.controls.size(), 70u);
}

// Each side names its own code page for reading its labelText bytes.
struct PageCase {
    const char* what;
    const char* beforePage;
    QByteArray beforeText;
    const char* afterPage;
    QByteArray afterText;
    bool same;
};

class SetDiffCodePages : public testing::TestWithParam<PageCase> {};

TEST_P(SetDiffCodePages, ComparesTextsAsTheirPagesShowThem) {
    const PageCase& c = GetParam();
    ScreenSetData old;
    ScreenSetData now;
    // One label on each side at the same place, differing only in the raw labelText bytes.
    old.records = setOf({{label, 1, Rect{0, 0, 50, 20}}});
    now.records = setOf({{label, 1, Rect{0, 0, 50, 20}}});
    old.records[0]->labelText = c.beforeText;
    now.records[0]->labelText = c.afterText;
    const SetDiff diff = SetDiff::compare(old, CodePage(c.beforePage), now, CodePage(c.afterPage));
    EXPECT_EQ(diff.same(), c.same) << describe(diff);
    if (!c.same) {
        EXPECT_EQ(describe(diff), "0>0 labelText");
    }
}

// The last two cases use the same raw bytes on both sides: under one page they count as equal, and
// under two different pages they differ.
INSTANTIATE_TEST_SUITE_P(Pages, SetDiffCodePages,
                         testing::Values(PageCase{"cafe in GBK and in windows-1252", "GBK",
                                                  "Caf\xa8\xa6", "windows-1252", "Caf\xe9", true},
                                         PageCase{"the same bytes read as other characters", "GBK",
                                                  "\xd6\xf7", "windows-1252", "\xd6\xf7", false},
                                         PageCase{"ASCII in any two pages", "Shift_JIS", "X axis",
                                                  "windows-1250", "X axis", true},
                                         PageCase{"undecodable bytes in one page", "GBK", "\xd6",
                                                  "GBK", "\xd6", true},
                                         PageCase{"undecodable bytes in two pages", "GBK", "\x81",
                                                  "Big5", "\x81", false}),
                         ovra::test::NameFromWhat());
