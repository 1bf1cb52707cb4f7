/*
 * Checks how password records are recognised: the parameterised cases call isPasswordRecord on a
 * button name and a script, and the other two tests write records with ScreenSetWriter, read them
 * back and look at the password the reader stores.
 */
#include "CodePage.h"
#include "PasswordDetection.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"

#include "CaseName.h"

#include <gtest/gtest.h>

using namespace ovra;

struct PasswordCase {
    const char* buttonName;
    const char* scriptText;
    bool protects;
};

void PrintTo(const PasswordCase& c, std::ostream* out) {
    *out << '"' << c.buttonName << "\" with \"" << c.scriptText
         << (c.protects ? "\" protects" : "\" does not protect");
}

class PasswordRecord : public testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordRecord, IsRecognisedByExactNameOrScriptMarker) {
    EXPECT_EQ(isPasswordRecord(GetParam().buttonName, GetParam().scriptText), GetParam().protects);
}

// The cases show both matches are exact: the name only as "eqbn", in that case and without a
// trailing space, and the script only when it holds "OEMCall142" in that case, anywhere in the
// text.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordRecord,
                         testing::Values(PasswordCase{"eqbn", "secret", true},
                                         PasswordCase{"EQBN", "secret", false},
                                         PasswordCase{"eqbn ", "secret", false},
                                         PasswordCase{"None", "xxOEMCall142yy", true},
                                         PasswordCase{"None", "OEMCall14", false},
                                         PasswordCase{"None", "oemcall142", false}),
                         [](const auto& info) {
                             // The index keeps the test names unique where a button name repeats.
                             return "Case" + std::to_string(info.index) +
                                    ovra::test::caseName(info.param.buttonName);
                         });

namespace {
RecordPtr recordWith(const char* name, const char* script) {
    auto record = makeRecord();
    record->kind = 7; // any kind may carry the password
    record->buttonName = name;
    record->scriptText = script;
    return record;
}
} // namespace

// The second record matches by its script and the third by its name; the password is the second's
// script, so the first match in file order wins, and all three records are still read.
TEST(PasswordDetection, FirstPasswordRecordInFileOrderWins) {
    ControlList records;
    records.push_back(recordWith("None", "plain"));
    records.push_back(recordWith("x", "before OEMCall142 after"));
    records.push_back(recordWith("eqbn", "second"));
    const QByteArray bytes = ScreenSetWriter::write(records, ScreenColours());

    const CodePage codePage("windows-1252");
    ScreenSetData data;
    ASSERT_FALSE(ScreenSetReader(codePage).read(bytes, data));
    ASSERT_TRUE(data.password.has_value());
    EXPECT_EQ(*data.password, "before OEMCall142 after");
    EXPECT_EQ(data.records.size(), 3u);
}

TEST(PasswordDetection, SetWithoutPasswordRecordIsUnprotected) {
    ControlList records;
    // Both miss by one detail: a letter's case in the name and a space in the marker.
    records.push_back(recordWith("eqbN", "OEMCall 142"));
    ScreenSetData data;
    const CodePage codePage("windows-1252");
    ASSERT_FALSE(ScreenSetReader(codePage).read(ScreenSetWriter::write(records, {}), data));
    EXPECT_FALSE(data.password.has_value());
}
