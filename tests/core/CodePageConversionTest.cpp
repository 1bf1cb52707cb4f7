/*
 * Checks that CodePageConversion::convert treats a list of control records all or nothing. Either
 * every text moves into the target page, or every record stays as it was. In the second case it
 * returns a refusal naming the control index, the field number and the characters the target page
 * lacks.
 */
#include "CodePageConversion.h"
#include "ControlFields.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

// One conversion: the source and target page names, the label placed on the second control, and
// either the label it must end up as or the characters the refusal must list, in that order.
struct TextCase {
    const char* what;
    const char* from;
    const char* to;
    QByteArray label;
    QByteArray expected;     // the label after a conversion that succeeds
    QStringList refusedWith; // empty when it succeeds
};

class ConvertingTexts : public testing::TestWithParam<TextCase> {};

} // namespace

// A second control with a text that would convert shows that a refusal changes nothing at all.
TEST_P(ConvertingTexts, ConvertsEveryTextOrNoneAndNamesTheOnesThatCannotMove) {
    const TextCase& c = GetParam();
    ControlRecord plain;
    plain.buttonName = "Start";
    ControlRecord labelled;
    labelled.labelText = c.label;
    // The plain control sits at index 0 and the labelled one at index 1, which is why a refusal
    // must name control 1.
    std::vector<ControlRecord> controls{plain, labelled};
    // Copied before the call, so a refusal can be shown to leave both records exactly as they
    // were, including the plain one whose text alone would have converted.
    const std::vector<ControlRecord> before = controls;

    const auto refusals = CodePageConversion::convert(controls, CodePage(c.from), CodePage(c.to));

    if (c.refusedWith.isEmpty()) {
        EXPECT_TRUE(refusals.empty());
        EXPECT_EQ(controls[1].labelText, c.expected);
        EXPECT_EQ(controls[0], before[0]) << "ASCII texts keep their bytes";
        return;
    }
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].control, 1u);
    EXPECT_EQ(refusals[0].field, ControlFields::labelText);
    EXPECT_EQ(refusals[0].characters, c.refusedWith);
    EXPECT_EQ(controls, before);
}

// Repeated missing characters are listed once. Bytes the source page cannot read are named as
// U+FFFD. A conversion to the same page keeps even those bytes untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertingTexts,
    testing::Values(
        TextCase{"LatinIntoChinese",
                 "windows-1252",
                 "GBK",
                 "St\xfc"
                 "ck",
                 "St\xa8\xb9"
                 "ck",
                 {}},
        TextCase{"SimplifiedIntoTraditional", "GBK", "Big5", "\xd0\xd0", "\xa6\xe6", {}},
        TextCase{"ChineseIntoLatin", "GBK", "windows-1252", "X\xd6\xe1", {}, {"轴"}},
        TextCase{"OnlyTheMissingCharactersOnceEach",
                 "GBK",
                 "Big5",
                 "\xd4\xcb\xd0\xd0\xd4\xcb",
                 {},
                 {"运"}},
        TextCase{"BytesTheSourcePageCannotRead", "GBK", "windows-1252", "\xd6", {}, {"\uFFFD"}},
        TextCase{"SamePageKeepsEvenUnreadableBytes", "GBK", "GBK", "\xd6", "\xd6", {}}),
    [](const auto& info) { return std::string(info.param.what); });
