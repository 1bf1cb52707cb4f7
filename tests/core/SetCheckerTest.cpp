/*
 * Tests SetChecker, which runs every check over a control list for a screen size, a code page and
 * an optional text measure, and returns findings sorted by control index, then by code. The
 * parameterised cases start from cleanSet, apply one change and compare the findings as (code,
 * control) pairs. The other tests cover the order, crowded and large sets, grouping by screen,
 * quoting in the code page and measured captions. The largest test rebuilds the result by hand
 * from checkAlone, HotKeyClashes, StackingCheck and a stable sort, so check must give exactly what
 * those checks give together.
 */
#include "SetChecker.h"

#include "BitmapCheck.h"
#include "CaseName.h"
#include "CheckedSet.h"
#include "HotKeyClashes.h"
#include "KnownKinds.h"
#include "ScreenSetContext.h"
#include "StackingCheck.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <map>
#include <random>

using namespace ovra;
using namespace ovra::test;

namespace {

// Built once and shared by every test; checksOf on it tells whether a kind is opaque.
const KindFacts kinds = knownKinds();
using ::PrintTo;

// Only the code and the control index are compared, so the cases ignore arguments and severity.
struct Expected {
    FindingCode code;
    qsizetype control;
    friend bool operator==(const Expected&, const Expected&) = default;
};

// Failure output shows, for example, code 3 on control 5 as "OVR3@5".
std::ostream& operator<<(std::ostream& out, const Expected& e) {
    return out << "OVR" << int(e.code) << "@" << e.control;
}

struct CheckCase {
    const char* what;
    // change edits the clean set in place; expected lists the findings in the order check must
    // return them.
    std::function<void(ControlList&)> change;
    std::vector<Expected> expected;
};

ControlRecord& at(ControlList& set, qsizetype index) {
    return *set[std::size_t(index)];
}

// A control of `kind` on `screen` at `rect`, with a function chosen.
auto placed(qint32 kind, qint32 screen, Rect rect) {
    // functionCode 0 counts as a chosen function, so a placed control raises no NoFunctionChosen
    // unless a test sets -1.
    auto control = makeRecord();
    control->kind = kind;
    control->screenNumber = screen;
    control->functionCode = 0;
    control->rect = rect;
    return control;
}

void moveTo(ControlRecord& control, qint32 left, qint32 top) {
    // Shifts by the difference to the wanted corner, keeping width and height; the subtraction is
    // done in qint64 so it cannot overflow qint32.
    control.rect =
        control.rect.translated(qint64(left) - control.rect.left, qint64(top) - control.rect.top);
}

class SetCheckerCases : public testing::TestWithParam<CheckCase> {
protected:
    // broken.bmp starts like a bitmap but is not one, and photo.png is no picture. secret.bmp is a
    // good copy of ok.bmp outside the Bitmaps folder, so climbing out to it is its only fault.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(writeCleanBitmaps(folder.path()));
        ASSERT_TRUE(writeFile(folder.path() + "/Bitmaps/pictures/broken.bmp", "BMnot a picture"));
        ASSERT_TRUE(writeFile(folder.path() + "/Bitmaps/pictures/photo.png", "not a png"));
        ASSERT_TRUE(writeFile(folder.path() + "/secret.bmp",
                              contentsOf(folder.path() + "/Bitmaps/pictures/ok.bmp")));
        context.screenSetFolder = folder.path() + "/";
    }

    std::vector<Expected> found(const ControlList& set) const {
        std::vector<Expected> result;
        // Every case sees the same 1024×768 screen and the same measure.
        for (const SetFinding& finding :
             SetChecker(context, QSize(1024, 768), kinds, &measure).check(set))
            result.push_back({finding.code, finding.control});
        return result;
    }

    QTemporaryDir folder;
    ScreenSetContext context{"GBK"};
    RoundMeasure measure;
};

TEST_P(SetCheckerCases, FindsWhatTheChangeBreaks) {
    ControlList set = cleanSet();
    GetParam().change(set);
    EXPECT_EQ(found(set), GetParam().expected);
}

const CheckCase checkCases[] = {
    {"clean set", [](ControlList&) {}, {}},
    {"dro format shows its own text",
     [](ControlList& s) { at(s, clean::dro).droFormat = "%s %.2f"; },
     {{FindingCode::DroFormatShowsOwnText, clean::dro}}},
    {"dro format empty",
     [](ControlList& s) { at(s, clean::dro).droFormat = ""; },
     {{FindingCode::DroFormatShowsNoNumber, clean::dro}}},
    {"dro format of plain text",
     [](ControlList& s) { at(s, clean::dro).droFormat = "X ="; },
     {{FindingCode::DroFormatShowsOwnText, clean::dro}}},
    {"dro format of blanks",
     [](ControlList& s) { at(s, clean::dro).droFormat = "  "; },
     {{FindingCode::DroFormatShowsNoNumber, clean::dro}}},
    {"button without function",
     [](ControlList& s) { at(s, clean::button).functionCode = -1; },
     {{FindingCode::NoFunctionChosen, clean::button}}},
    {"led without function",
     [](ControlList& s) { at(s, clean::led).functionCode = -1; },
     {{FindingCode::NoFunctionChosen, clean::led}}},
    {"oem code on a led signal",
     [](ControlList& s) { at(s, clean::led).oemCode = 5; },
     {{FindingCode::OemCodeNotChosen, clean::led}}},
    {"oem code with the oem function",
     [](ControlList& s) {
         // The oemCode that the led case flags is accepted once functionCode 12 is chosen.
         at(s, clean::dro).oemCode = 5;
         at(s, clean::dro).functionCode = 12;
     },
     {}},
    {"empty bitmap name",
     [](ControlList& s) { at(s, clean::picture).bitmapName = ""; },
     {{FindingCode::BitmapNameEmpty, clean::picture}}},
    {"missing bitmap",
     [](ControlList& s) { at(s, clean::bitmapButton).bitmapName = "gone.bmp"; },
     {{FindingCode::BitmapMissing, clean::bitmapButton}}},
    {"bitmap name longer than any path",
     [](ControlList& s) {
         // Each "pictures\..\" is 12 characters, so this name is 4815 characters long and must be
         // reported missing; the 300 repeats below make 3615 characters and must still lead to
         // pictures\ok.bmp.
         at(s, clean::picture).bitmapName =
             QByteArray("pictures\\..\\").repeated(400) + "pictures\\ok.bmp";
     },
     {{FindingCode::BitmapMissing, clean::picture}}},
    {"long bitmap name that is still a path",
     [](ControlList& s) {
         at(s, clean::picture).bitmapName =
             QByteArray("pictures\\..\\").repeated(300) + "pictures\\ok.bmp";
     },
     {}},
    {"bitmap climbing out",
     [](ControlList& s) { at(s, clean::picture).bitmapName = "..\\secret.bmp"; },
     {{FindingCode::BitmapOutsideFolder, clean::picture}}},
    {"bitmap not decodable",
     [](ControlList& s) { at(s, clean::picture).bitmapName = "pictures\\broken.bmp"; },
     {{FindingCode::BitmapNotDecodable, clean::picture}}},
    {"picture not decodable",
     [](ControlList& s) { at(s, clean::picture).bitmapName = "pictures\\photo.png"; },
     {{FindingCode::BitmapNotDecodable, clean::picture}}},
    {"bitmap name in another case",
     [](ControlList& s) { at(s, clean::picture).bitmapName = "Pictures\\OK.bmp"; },
     {{FindingCode::BitmapNameCaseDiffers, clean::picture}}},
    {"same hot key on one screen",
     [](ControlList& s) { at(s, clean::button).hotKeyCode = at(s, clean::dro).hotKeyCode; },
     {{FindingCode::DuplicateHotKey, clean::button}}},
    {"same hot key on a screen and the persistent screen",
     [](ControlList& s) {
         // Screen 0 is the persistent screen, so its keys clash with those of a numbered screen;
         // the clash is reported on the button.
         at(s, clean::dro).screenNumber = 0;
         at(s, clean::button).hotKeyCode = at(s, clean::dro).hotKeyCode;
     },
     {{FindingCode::DuplicateHotKey, clean::button}}},
    {"same hot key on two numbered screens",
     [](ControlList& s) {
         // The same key on two different numbered screens is no clash.
         at(s, clean::button).screenNumber = 2;
         at(s, clean::button).hotKeyCode = at(s, clean::dro).hotKeyCode;
     },
     {}},
    {"wholly off screen",
     [](ControlList& s) { moveTo(at(s, clean::toolpath), 1100, 120); },
     {{FindingCode::WhollyOffScreen, clean::toolpath}}},
    {"partly off screen",
     [](ControlList& s) { moveTo(at(s, clean::toolpath), 800, 120); },
     {{FindingCode::PartlyOffScreen, clean::toolpath}}},
    {"zero width",
     [](ControlList& s) { at(s, clean::mdi).rect.right = at(s, clean::mdi).rect.left; },
     {{FindingCode::EmptySize, clean::mdi}}},
    {"negative height",
     [](ControlList& s) {
         // A bottom 5 above the top gives a negative height, reported just like a zero width.
         at(s, clean::joystick).rect.bottom = at(s, clean::joystick).rect.top - 5;
     },
     {{FindingCode::EmptySize, clean::joystick}}},
    {"led behind a later toolpath",
     [](ControlList& s) { moveTo(at(s, clean::led), 500, 200); },
     {{FindingCode::HiddenBehindOthers, clean::led}}},
    {"led behind a persistent toolpath",
     [](ControlList& s) {
         // A toolpath on the persistent screen still hides the led moved under it.
         at(s, clean::toolpath).screenNumber = 0;
         moveTo(at(s, clean::led), 500, 200);
     },
     {{FindingCode::HiddenBehindOthers, clean::led}}},
    {"toolpath over an earlier list on another screen",
     [](ControlList& s) {
         // On screen 2 the toolpath covers the list's place but not its screen, so nothing is
         // hidden.
         at(s, clean::toolpath).screenNumber = 2;
         moveTo(at(s, clean::toolpath), 10, 120);
     },
     {}},
    {"dro under a label shows through",
     [](ControlList& s) {
         // The dro under the enlarged label shows through it, so it is not reported as hidden.
         at(s, clean::label).rect = {0, 0, 300, 60};
         at(s, clean::label).labelText = "L";
         at(s, clean::button).screenNumber = 2;
     },
     {}},
    {"unknown kind",
     [](ControlList& s) { at(s, clean::joystick).kind = 2; },
     {{FindingCode::UnknownKind, clean::joystick}}},
    {"text the code page cannot decode",
     [](ControlList& s) { at(s, clean::label).labelText = "\x81"; },
     {{FindingCode::TextNotInCodePage, clean::label}}},
    {"g-code list with too many lines",
     [](ControlList& s) { at(s, clean::gcodeList).oemCode = 40; },
     {{FindingCode::GcodeLinesDoNotFit, clean::gcodeList}}},
    {"g-code list with a negative line count",
     [](ControlList& s) { at(s, clean::gcodeList).oemCode = -2; },
     {{FindingCode::GcodeLinesDoNotFit, clean::gcodeList}}},
    {"label text wider than the label",
     [](ControlList& s) { at(s, clean::label).labelText = "Spindle speed"; },
     {{FindingCode::CaptionClipped, clean::label}}},
    {"button caption wider than the button",
     [](ControlList& s) { at(s, clean::button).buttonName = "Cycle start now"; },
     {{FindingCode::CaptionClipped, clean::button}}},
    {"small button",
     [](ControlList& s) { at(s, clean::button).rect.bottom = 30; },
     {{FindingCode::SmallTouchTarget, clean::button}}},
};

// Each case is named from its what text.
INSTANTIATE_TEST_SUITE_P(Checks, SetCheckerCases, testing::ValuesIn(checkCases), NameFromWhat());

// Runs over every code number from the first to the last; code 7, for example, must be named
// "OVR007". Three arguments are given so no message keeps a '%' placeholder, and the two languages
// must differ.
TEST(SetFinding, EveryCodeHasItsNameSeverityAndBothMessages) {
    for (int number = int(FindingCode::DroFormatShowsOwnText);
         number <= int(FindingCode::SmallTouchTarget); ++number) {
        const SetFinding finding{FindingCode(number), 1, 0, {"a", "b", "c"}};
        SCOPED_TRACE(number);
        EXPECT_EQ(finding.codeName(), QStringLiteral("OVR%1").arg(number, 3, 10, QLatin1Char('0')));
        const QString chinese = finding.message(FindingLanguage::Chinese);
        const QString english = finding.message(FindingLanguage::English);
        EXPECT_FALSE(chinese.contains(QLatin1Char('%')));
        EXPECT_FALSE(english.contains(QLatin1Char('%')));
        EXPECT_NE(chinese, english);
    }
    // SmallTouchTarget is only a note, while BitmapMissing is an error.
    const SetFinding note{FindingCode::SmallTouchTarget, 0, 0, {}};
    const SetFinding error{FindingCode::BitmapMissing, 0, 0, {}};
    EXPECT_EQ(note.severity(), FindingSeverity::Note);
    EXPECT_EQ(error.severity(), FindingSeverity::Error);
}

TEST(SetFinding, ArgumentsHoldingPlaceholdersStayAsTheyAre) {
    // The argument itself holds "%1" and "%2"; they must appear in the message as written, not be
    // filled in again.
    const SetFinding finding{FindingCode::DroFormatShowsOwnText, 1, 0, {"%1 %2f"}};
    EXPECT_EQ(finding.message(FindingLanguage::English),
              "DRO format \"%1 %2f\" is not one floating-point conversion: it shows its own text");
}

// Screen numbers far apart, as a file edited elsewhere may hold, still group by screen.
TEST(SetChecker, HiddenControlsAreFoundOnScreensFarApart) {
    ControlList set;
    // Controls 0 and 2 share screen 2000000000, 1 and 3 share -5, all at one place. Each later
    // control hides the earlier one on its screen, so only 0 and 1 are hidden, though the controls
    // of one screen are not next to each other.
    for (const qint32 screen : {2000000000, -5, 2000000000, -5}) {
        auto control = makeRecord();
        control->kind = ControlKind::Toolpath;
        control->screenNumber = screen;
        control->rect = Rect::fromSize(10, 10, 100, 100);
        set.push_back(std::move(control));
    }
    const ScreenSetContext context("GBK");
    std::vector<Expected> hidden;
    for (const SetFinding& finding : SetChecker(context, QSize(1024, 768), kinds).check(set))
        if (finding.code == FindingCode::HiddenBehindOthers)
            hidden.push_back({finding.code, finding.control});
    const std::vector<Expected> expected{{FindingCode::HiddenBehindOthers, 0},
                                         {FindingCode::HiddenBehindOthers, 1}};
    EXPECT_EQ(hidden, expected);
}

// Messages quote a set's texts as the designer shows them: in the set's code page.
TEST(SetChecker, DroFormatIsQuotedInTheSetsCodePage) {
    ControlList set = cleanSet();
    at(set, clean::dro).droFormat = QByteArray("X\xd6\xe1"); // "X轴" in GBK
    const ScreenSetContext context("GBK");
    const std::vector<SetFinding> findings =
        SetChecker(context, QSize(1024, 768), kinds).check(set);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.front().code, FindingCode::DroFormatShowsOwnText);
    // The format is quoted decoded from GBK, not byte for byte.
    EXPECT_EQ(findings.front().arguments, QStringList{QStringLiteral("X轴")});
}

TEST(SetChecker, WithoutAMeasureTheFontChecksAreLeftOut) {
    ControlList set = cleanSet();
    // Without a measure no caption can be measured, so even a text too long for its label gives no
    // CaptionClipped.
    at(set, clean::label).labelText = "Spindle speed";
    const ScreenSetContext context("GBK");
    for (const SetFinding& finding : SetChecker(context, QSize(1024, 768), kinds).check(set))
        EXPECT_NE(finding.code, FindingCode::CaptionClipped);
}

// Hiding and hot keys are indexed: a crowded screen finds every clash, each exactly once.
TEST(SetChecker, CrowdedScreensReportEveryHiddenControlAndClashOnce) {
    ControlList set;
    for (int i = 0; i < 2000; ++i) {
        auto control = makeRecord();
        control->kind = ControlKind::Toolpath;
        // Controls 0 to 3 share one place and key 0x30; 0 and 2 go to screen 1 and 1 and 3 to
        // screen 2, making two pairs out of each group of four.
        control->screenNumber = 1 + i % 2;
        control->functionCode = 0;
        // Pairs at the same place: the second of each pair hides the first.
        control->rect = Rect::fromSize(qint32(i / 4 % 20 * 50), qint32(i / 80 * 30), 40, 40);
        // Each group of four has its own key, 0x30 + i / 4.
        control->hotKeyCode = 0x30 + i / 4;
        set.push_back(std::move(control));
    }
    const ScreenSetContext context("GBK");
    int hidden = 0;
    int clashes = 0;
    for (const SetFinding& finding : SetChecker(context, QSize(1024, 768), kinds).check(set)) {
        hidden += finding.code == FindingCode::HiddenBehindOthers;
        clashes += finding.code == FindingCode::DuplicateHotKey;
        // The first of a pair is hidden behind the second, which clashes with the first.
        if (finding.code == FindingCode::HiddenBehindOthers) {
            // The cover of control i is i + 2, and the clash on i + 2 names i.
            EXPECT_EQ(finding.arguments.at(0), QString::number(finding.control + 2));
        } else if (finding.code == FindingCode::DuplicateHotKey) {
            EXPECT_EQ(finding.arguments.at(2), QString::number(finding.control - 2));
        }
    }
    // 2000 controls make 500 groups and 1000 pairs, with one hidden control and one clash each.
    // Rows are 30 apart but 40 high, so neighbouring rows overlap by 10 pixels, which must add
    // nothing.
    EXPECT_EQ(hidden, 1000);
    EXPECT_EQ(clashes, 1000);
}

} // namespace

// A control's findings come by code whichever check finds them first: its own checks out of
// their order, and the hidden control's finding between them.
TEST(SetChecker, FindingsOfOneControlComeInTheOrderOfTheirCodes) {
    ControlList set;
    const auto add = [&set](qint32 kind, Rect rect) {
        auto control = makeRecord();
        control->kind = kind;
        control->screenNumber = 1;
        control->functionCode = 0;
        control->rect = rect;
        control->hotKeyCode = 0x41;
        set.push_back(std::move(control));
    };
    // Control 0 spans 1000 to 1050, past 1024, so it is partly off; control 1 spans 990 to 1070 by
    // 0 to 80, covers it wholly, is partly off itself and has the same key.
    add(999, Rect::fromSize(1000, 10, 50, 40));                 // unknown, partly off the screen
    add(ControlKind::Toolpath, Rect::fromSize(990, 0, 80, 80)); // covers it, same hot key
    const ScreenSetContext context("GBK");
    std::vector<Expected> found;
    for (const SetFinding& finding : SetChecker(context, QSize(1024, 768), kinds).check(set))
        found.push_back({finding.code, finding.control});
    // Sorted by code number, control 0's PartlyOffScreen comes before its HiddenBehindOthers and
    // UnknownKind, whichever check found them first.
    const std::vector<Expected> expected{{FindingCode::PartlyOffScreen, 0},
                                         {FindingCode::HiddenBehindOthers, 0},
                                         {FindingCode::UnknownKind, 0},
                                         {FindingCode::DuplicateHotKey, 1},
                                         {FindingCode::PartlyOffScreen, 1}};
    EXPECT_EQ(found, expected);
}

// Many screens, the persistent one among them, put the hidden controls' and the hot keys'
// findings out of the controls' order; the whole list still comes by control, then by code, and
// two findings of one code on one control keep the order of the control's fields.
TEST(SetChecker, FindingsOfACrowdedSetComeByControlThenCode) {
    ControlList set;
    for (int i = 0; i < 3000; ++i) {
        // i % 50 is tested first, so every 50th control is a button, 450 and 900 among them. Other
        // multiples of 9 take kind 999 and the rest are toolpaths. Screens are i % 7, so
        // persistent screen 0 is among them.
        const qint32 kind = i % 50 == 0  ? ControlKind::Button
                            : i % 9 == 0 ? 999
                                         : ControlKind::Toolpath;
        auto control = placed(
            kind, i % 7, Rect::fromSize(i * 37 % 1100, i * 53 % 800, 30 + i % 90, 20 + i % 50));
        control->functionCode = i % 4 == 0 ? -1 : 0;
        control->hotKeyCode = i % 3 == 0 ? 0x30 + i % 40 : 0;
        if (control->kind == ControlKind::Button) {
            // Both texts of each of the 60 buttons hold a lead byte with nothing after it, two
            // TextNotInCodePage findings each and 120 in all.
            control->buttonName = "\x81";
            control->scriptText = "\x81";
        }
        set.push_back(std::move(control));
    }
    const ScreenSetContext context("GBK");
    const std::vector<SetFinding> findings =
        SetChecker(context, QSize(1024, 768), kinds).check(set);
    const auto byControlAndCode = [](const SetFinding& a, const SetFinding& b) {
        return std::pair(a.control, int(a.code)) < std::pair(b.control, int(b.code));
    };
    EXPECT_TRUE(std::is_sorted(findings.begin(), findings.end(), byControlAndCode));
    std::map<FindingCode, int> counts;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        ++counts[findings[i].code];
        // On one control the buttonName finding must come just before the scriptText one.
        if (findings[i].code == FindingCode::TextNotInCodePage &&
            findings[i].arguments.at(0) == "scriptText") {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(findings[i - 1].code, FindingCode::TextNotInCodePage);
            EXPECT_EQ(findings[i - 1].arguments.at(0), "buttonName");
        }
    }
    // Every kind of finding the order has to place is there.
    for (const FindingCode code : {FindingCode::HiddenBehindOthers, FindingCode::DuplicateHotKey,
                                   FindingCode::UnknownKind, FindingCode::NoFunctionChosen,
                                   FindingCode::PartlyOffScreen, FindingCode::SmallTouchTarget})
        EXPECT_GT(counts[code], 0) << int(code);
    EXPECT_EQ(counts[FindingCode::TextNotInCodePage], 2 * 3000 / 50);
}

// The full check gives what each check finds, put together by a stable sort by control and
// code: every control's own findings, its hot-key clash and the control that hides it, with
// their texts, on sets of few and many screens, with and without persistent controls, where
// controls carry none, one or several findings of each kind, and with more controls hidden than
// the texts of covers kept at once.
TEST(SetChecker, FindingsAreEveryChecksFindingsInAStableOrder) {
    // The layout gives the number of controls and screens, the first screen number, the range of x
    // and y, and the least number of hidden controls the random set must produce.
    struct Layout {
        int controls;
        int screens;
        int firstScreen; // 0 puts persistent controls among them
        qint32 spread;
        int hiddenAtLeast;
    };
    for (const Layout layout :
         {Layout{400, 1, 0, 300, 1}, Layout{1500, 6, 0, 500, 1}, Layout{1500, 5, 1, 400, 1},
          Layout{1200, 30, 0, 250, 1}, Layout{30000, 3, 0, 400, 10000}}) {
        // 1500 controls on 6 screens, for example, trace as 150006.
        SCOPED_TRACE(layout.controls * 100 + layout.screens);
        // Seeded from the layout, so each run sees the same set; below returns 0 to limit - 1.
        std::mt19937 random(unsigned(layout.controls + layout.screens));
        const auto below = [&random](int limit) {
            return std::uniform_int_distribution<int>(0, limit - 1)(random);
        };
        const qint32 shownKinds[] = {
            ControlKind::Toolpath, ControlKind::Button, 999,
            ControlKind::Dro,      ControlKind::Label,  ControlKind::GcodeList};
        ControlList set;
        for (int i = 0; i < layout.controls; ++i) {
            // x starts as low as -20, so some controls begin left of the screen.
            auto control = placed(shownKinds[below(6)], layout.firstScreen + below(layout.screens),
                                  Rect::fromSize(below(layout.spread) - 20, below(layout.spread),
                                                 5 + below(150), 5 + below(90)));
            control->functionCode = below(3) == 0 ? -1 : 0;
            control->hotKeyCode = below(3) == 0 ? 0x41 + below(20) : 0;
            control->droFormat = below(4) == 0 ? "%s" : "%.3f";
            // Two texts outside the code page give two findings of one code.
            control->buttonName = below(5) == 0 ? "\x81" : "Go";
            control->scriptText = below(5) == 0 ? "\x81" : "";
            set.push_back(std::move(control));
        }
        const ScreenSetContext context("GBK");
        const RoundMeasure measure; // for the checks that measure texts and lines too
        const SetChecker checker(context, QSize(1024, 768), kinds, &measure);
        std::vector<SetFinding> expected;
        BitmapCheck bitmaps(context, &measure);
        HotKeyClashes hotKeys;
        StackingCheck stacking;
        for (std::size_t i = 0; i < set.size(); ++i) {
            checker.checkAlone(*set[i], qsizetype(i), bitmaps, expected);
            hotKeys.note(*set[i], qsizetype(i));
            stacking.note(*set[i], qsizetype(i), kinds.checksOf(set[i]->kind).opaque);
        }
        hotKeys.report(
            [&](const HotKeyClashes::Keyed& control, const HotKeyClashes::Keyed& earlier) {
                expected.push_back(HotKeyClashes::finding(control, earlier));
            });
        stacking.report(expected);
        // The expected findings are gathered check by check and then stably sorted, so findings of
        // one control and code keep their check's order; check must match this list, arguments
        // included.
        std::stable_sort(
            expected.begin(), expected.end(), [](const SetFinding& a, const SetFinding& b) {
                return std::pair(a.control, int(a.code)) < std::pair(b.control, int(b.code));
            });
        std::map<FindingCode, int> counts;
        for (const SetFinding& finding : expected)
            ++counts[finding.code];
        // These asserts make sure the random set produced each kind of finding before the
        // comparison counts.
        for (const FindingCode code :
             {FindingCode::DuplicateHotKey, FindingCode::TextNotInCodePage,
              FindingCode::PartlyOffScreen, FindingCode::UnknownKind, FindingCode::CaptionClipped,
              FindingCode::GcodeLinesDoNotFit, FindingCode::SmallTouchTarget})
            ASSERT_GT(counts[code], 0) << int(code);
        // The last layout must hide at least 10000 of its 30000 controls.
        ASSERT_GE(counts[FindingCode::HiddenBehindOthers], layout.hiddenAtLeast);
        EXPECT_EQ(checker.check(set), expected);
    }
}

// Captions and label texts repeat across a set and are measured once; yet each clipped one names
// its own text and width: the same bytes on labels of many heights and on buttons, or many
// texts, more than are kept at once.
TEST(SetChecker, ClippedCaptionsNameTheirOwnTextAndWidth) {
    struct Spread {
        const char* what;
        int controls;
        int texts;
        int heights;
        int widths;
    };
    // The last has more text, height and width together than the checker keeps.
    for (const Spread spread : {Spread{"one text, many heights", 4000, 1, 1500, 5},
                                Spread{"many texts, a few heights", 4000, 1500, 37, 5},
                                Spread{"one text at one height, many widths", 10000, 1, 1, 5000}}) {
        SCOPED_TRACE(spread.what);
        ControlList set;
        for (int i = 0; i < spread.controls; ++i) {
            // Labels and buttons alternate, widths run from 1 to spread.widths and heights from 4
            // to spread.heights + 3, so each text returns at many sizes.
            auto control =
                placed(i % 2 == 0 ? ControlKind::Label : ControlKind::Button, 1,
                       Rect::fromSize(0, 0, 1 + i % spread.widths, 4 + i % spread.heights));
            // Wider than any of the controls.
            const QByteArray text =
                ("Feed " + QByteArray::number(i % spread.texts)).leftJustified(3000, '.');
            control->labelText = text;
            control->buttonName = text;
            set.push_back(std::move(control));
        }
        const ScreenSetContext context("GBK");
        const RoundMeasure measure;
        int clipped = 0;
        for (const SetFinding& finding :
             SetChecker(context, QSize(1024, 768), kinds, &measure).check(set)) {
            if (finding.code != FindingCode::CaptionClipped)
                continue;
            ++clipped;
            const ControlRecord& control = *set[std::size_t(finding.control)];
            const bool label = control.kind == ControlKind::Label;
            const QString text =
                QString::fromLatin1(label ? control.labelText : control.buttonName);
            // A label's text width depends on the control's height and a button caption's does
            // not, so the expected width is measured for this control's own text and height.
            const int width = label ? measure.labelTextWidth(text, int(control.rect.height()))
                                    : measure.buttonCaptionWidth(text);
            EXPECT_EQ(finding.arguments, QStringList({text, QString::number(width),
                                                      QString::number(control.rect.width())}));
        }
        // Every control is clipped, so the count equals the number of controls.
        EXPECT_EQ(clipped, spread.controls);
    }
}

// Texts are read eight bytes at a time: a byte the code page lacks is found wherever it ends
// a text, in a whole group of eight or in the bytes left over.
TEST(SetChecker, TextsOutsideTheCodePageAreFoundAtAnyLength) {
    // Lengths 1 and 7 fill less than one group of eight, 8, 16 and 24 end on a group, and 9, 15
    // and 17 leave bytes over; each text must give exactly one finding.
    for (const int length : {1, 7, 8, 9, 15, 16, 17, 24}) {
        SCOPED_TRACE(length);
        ControlList set;
        auto control = placed(ControlKind::Label, 1, Rect::fromSize(0, 0, 100, 30));
        // A lead byte with nothing after it.
        control->labelText = QByteArray(length - 1, 'a') + '\x81';
        set.push_back(std::move(control));
        const ScreenSetContext context("GBK");
        int outside = 0;
        for (const SetFinding& finding : SetChecker(context, QSize(1024, 768), kinds).check(set))
            outside += finding.code == FindingCode::TextNotInCodePage;
        EXPECT_EQ(outside, 1);
    }
}

// Findings on many different sizes each name their own size.
TEST(SetChecker, FindingsOnManySizesNameTheirOwnSize) {
    ControlList set;
    for (int i = 0; i < 3000; ++i) {
        auto control = makeRecord();
        // Buttons with oemCode 0 alternate with g-code lists asking for 5000 lines.
        control->kind = i % 2 == 0 ? ControlKind::Button : ControlKind::GcodeList;
        control->screenNumber = 1;
        control->functionCode = 0;
        control->oemCode = i % 2 == 0 ? 0 : 5000; // more lines than any of them shows
        // Widths run from 5 to 704 and heights from 5 to 9, since i / 700 is 0 to 4. Every button
        // is too small to touch and no list fits its lines, 1500 of each.
        control->rect = Rect::fromSize(0, 0, 5 + i % 700, 5 + i / 700);
        set.push_back(std::move(control));
    }
    const ScreenSetContext context("GBK");
    const RoundMeasure measure;
    int touch = 0;
    int gcode = 0;
    for (const SetFinding& finding :
         SetChecker(context, QSize(1024, 768), kinds, &measure).check(set)) {
        const Rect& rect = set[std::size_t(finding.control)]->rect;
        if (finding.code == FindingCode::SmallTouchTarget) {
            ++touch;
            // The size is named as width x height, for example "12x5".
            EXPECT_EQ(finding.arguments.at(0),
                      QStringLiteral("%1x%2").arg(rect.width()).arg(rect.height()));
        } else if (finding.code == FindingCode::GcodeLinesDoNotFit) {
            ++gcode;
            EXPECT_EQ(finding.arguments.at(1), QString::number(rect.height()));
        }
    }
    EXPECT_EQ(touch, 1500);
    EXPECT_EQ(gcode, 1500);
}
