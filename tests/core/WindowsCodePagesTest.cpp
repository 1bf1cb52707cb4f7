/*
 * Checks the WindowsCodePages helpers. These cover the fixed list of offered pages and lookup by
 * name. They also cover turning a detected charset name into one of the offered pages, and
 * guessing a page from byte strings or from the text fields of a control list. A guess is expected
 * only when the input holds bytes beyond ASCII that decode exactly in one page; otherwise the
 * result is empty.
 */
#include "WindowsCodePages.h"
#include "CodePage.h"

#include <gtest/gtest.h>

using namespace ovra;

// Each offered page name must build a CodePage that reports itself valid, and find must return the
// entry's windowsNumber for a listed name and nothing for an unlisted one.
TEST(WindowsCodePages, EveryOfferedPageConvertsBothWays) {
    // ASSERT stops the test at once if the count is not 13, so the loop below never runs against a
    // list of another size.
    ASSERT_EQ(WindowsCodePages::offered().size(), 13u);
    for (const WindowsCodePages::Page& page : WindowsCodePages::offered())
        EXPECT_TRUE(CodePage(page.name).isValid()) << page.name;
    EXPECT_EQ(WindowsCodePages::find("WINDOWS-1250")->windowsNumber, 1250);
    EXPECT_FALSE(WindowsCodePages::find("UTF-8"));
}

struct DetectedCase {
    const char* detected;
    const char* page; // nullptr: not one of the offered pages
};

void PrintTo(const DetectedCase& c, std::ostream* out) {
    *out << c.detected << " is " << (c.page ? c.page : "none");
}

class WindowsCodePagesDetected : public testing::TestWithParam<DetectedCase> {};

// pageForDetectedCharset returns something testable as empty, which is the expected result
// whenever a row's page is nullptr.
TEST_P(WindowsCodePagesDetected, MapToTheOfferedPage) {
    const auto page = WindowsCodePages::pageForDetectedCharset(GetParam().detected);
    if (GetParam().page)
        EXPECT_EQ(page, QByteArray(GetParam().page));
    else
        EXPECT_FALSE(page);
}

// Detected names need not match an offered page's spelling: GB18030 maps to GBK, EUC-KR to
// windows-949 and ISO-8859-2 to windows-1250. WINDOWS-874 gets nothing because it is not offered.
// Names are built from the index because the detected strings hold characters such as '-'.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsCodePagesDetected,
    testing::Values(DetectedCase{"GB18030", "GBK"}, DetectedCase{"BIG5", "Big5"},
                    DetectedCase{"SHIFT_JIS", "Shift_JIS"}, DetectedCase{"EUC-KR", "windows-949"},
                    DetectedCase{"WINDOWS-1251", "windows-1251"},
                    DetectedCase{"ISO-8859-2", "windows-1250"}, DetectedCase{"UTF-8", nullptr},
                    DetectedCase{"", nullptr}, DetectedCase{"KOI8-R", nullptr},
                    DetectedCase{"WINDOWS-874", nullptr}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(WindowsCodePages, GuessNeedsTextsBeyondAsciiThatDecodeExactly) {
    // 主轴转速, 进给速度 and 程序运行 in GBK.
    const QByteArrayList chinese{"\xd6\xf7\xd6\xe1\xd7\xaa\xcb\xd9",
                                 "\xbd\xf8\xb8\xf8\xcb\xd9\xb6\xc8",
                                 "\xb3\xcc\xd0\xf2\xd4\xcb\xd0\xd0", "Start"};
    EXPECT_EQ(WindowsCodePages::guess(chinese), QByteArray("GBK"));
    EXPECT_FALSE(WindowsCodePages::guess({"Spindle", "Feed"})) << "ASCII fits every page";
    EXPECT_FALSE(WindowsCodePages::guess({}));
    // The explicit length 3 builds the array from exactly these bytes.
    EXPECT_FALSE(WindowsCodePages::guess({QByteArray("\x81\x8d\x8f", 3)})) << "unsure";
}

// Each of the five texts a set's guess reads, alone holding the set's only words beyond ASCII.
TEST(WindowsCodePages, SetGuessReadsEveryTextThatHoldsWords) {
    // All three words in one field, separated by spaces.
    const QByteArray spindleSpeedFeed =
        "\xd6\xf7\xd6\xe1\xd7\xaa\xcb\xd9 \xbd\xf8\xb8\xf8\xcb\xd9\xb6\xc8 "
        "\xb3\xcc\xd0\xf2\xd4\xcb\xd0\xd0";
    // The pointer-to-member loop runs the same check once per field. Each pass builds three fresh
    // records and writes the text only into the middle record, so guessForSet must scan that field
    // on every record, not just the first.
    for (QByteArray ControlRecord::*field :
         {&ControlRecord::buttonName, &ControlRecord::scriptText, &ControlRecord::bitmapName,
          &ControlRecord::labelText, &ControlRecord::droFormat}) {
        ControlList records;
        for (int i = 0; i < 3; ++i)
            records.push_back(makeRecord());
        records[1].get()->*field = spindleSpeedFeed;
        EXPECT_EQ(WindowsCodePages::guessForSet(ControlView(records)), QByteArray("GBK"));
    }
    ControlList ascii;
    ascii.push_back(makeRecord());
    ascii[0]->buttonName = "Cycle start";
    // A list whose only text is ASCII fits every page and so yields no guess.
    EXPECT_FALSE(WindowsCodePages::guessForSet(ControlView(ascii)));
}
