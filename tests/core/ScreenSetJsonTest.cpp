/*
 * Tests ScreenSetJson::pack against PackLimits, a byte limit for the whole set and one for each
 * text. Each case packs a JSON text in a code page and then expects one of two outcomes. Either
 * the pack succeeds and the set that ScreenSetWriter writes fits the limit, or it fails with an
 * error that starts with the path of the offending JSON value and names the limit it broke.
 */
#include "ScreenSetJson.h"

#include "CaseName.h"
#include "CodePage.h"
#include "ScreenSetWriter.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {
using ::PrintTo;

// A control packed from {} has the default texts: "None" three times, "Label" and "%+.4f".
constexpr qint64 defaultRecordBytes = 87;
// The cases' message "larger than the limit of 218 bytes" shows this limit is 218, so
// countAndColoursBytes is 218 - 2 × 87 = 44.
constexpr qint64 twoDefaultControls =
    ScreenSetWriter::countAndColoursBytes + 2 * defaultRecordBytes;

QByteArray labelled(const QByteArray& label) {
    // Wraps one raw JSON value as the labelText of a single control.
    return R"({"controls": [{"labelText": )" + label + "}]}";
}

struct LimitCase {
    const char* what;
    QByteArray json;
    PackLimits limits;
    const char* codePage = "windows-1252";
    const char* refusal = nullptr; // the start of the error; nullptr: packed
};

class PackLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(PackLimit, RefusesWhatTheDesignerCouldNotOpenNamingThePlace) {
    const LimitCase& c = GetParam();
    ScreenSetData data;
    const ScreenSetJson::Result result =
        ScreenSetJson::pack(c.json, CodePage(c.codePage), data, c.limits);
    // A null refusal means the pack must succeed and the written set must fit the set limit.
    if (!c.refusal) {
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        const qint64 written = ScreenSetWriter::write(data.records, data.colours).size();
        EXPECT_LE(written, c.limits.setBytes);
        return;
    }
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(QString::fromUtf8(c.refusal)))
        << result.error.toStdString();
}

// Quoted JSON strings exactly at, and one byte over, the default text limit, which the last case's
// message shows is 65536 bytes.
const QByteArray atTextLimit = '"' + QByteArray(PackLimits().textBytes, 'a') + '"';
const QByteArray overTextLimit = '"' + QByteArray(PackLimits().textBytes + 1, 'a') + '"';

// "Label!" is one byte longer than the default "Label", which takes the second control's set to
// 219 bytes. The hex form has 18 digits, so nine bytes against a limit of 8. The GBK case is
// refused by the bytes its text takes in that code page, not by its UTF-8 bytes in the JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackLimit,
    testing::Values(
        LimitCase{"two controls fill the set", R"({"controls": [{}, {}]})", {twoDefaultControls}},
        LimitCase{"a third control is one too many",
                  R"({"controls": [{}, {}, {}]})",
                  {twoDefaultControls},
                  "windows-1252",
                  "controls: 3 controls are more than"},
        LimitCase{"a longer text takes the set over its size",
                  R"({"controls": [{}, {"labelText": "Label!"}]})",
                  {twoDefaultControls},
                  "windows-1252",
                  "controls[1]: the screen set would be larger than the limit of 218 bytes"},
        LimitCase{"a text at the limit", labelled(R"("12345678")"), {twoDefaultControls, 8}},
        LimitCase{"a text a byte over the limit",
                  labelled(R"("123456789")"),
                  {twoDefaultControls, 8},
                  "windows-1252",
                  "controls[0].labelText: the text is longer than 8 bytes"},
        LimitCase{"bytes a byte over the limit",
                  labelled(R"({"bytes": "414243444546474849"})"),
                  {twoDefaultControls, 8},
                  "windows-1252",
                  "controls[0].labelText: the text is longer than 8 bytes"},
        LimitCase{"characters of two bytes each over the limit",
                  labelled("\"\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad\""),
                  {twoDefaultControls, 8},
                  "GBK",
                  "controls[0].labelText: the text is longer than 8 bytes"},
        LimitCase{"a text at the stated limit", labelled(atTextLimit), {}},
        LimitCase{"a text a byte over the stated limit",
                  labelled(overTextLimit),
                  {},
                  "windows-1252",
                  "controls[0].labelText: the text is longer than 65536 bytes"}),
    ovra::test::NameFromWhat());

} // namespace
