// What dialogs read from their fields and what the user is told about a screen set.
#include "DialogInteger.h"
#include "ScreenSetErrorText.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ovra;

// An empty value means the text must be refused.
struct IntegerCase {
    const char* text;
    std::optional<qint32> value;
};

// The quotes make leading and trailing spaces, as in " 42 ", visible in failure output.
void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class DialogIntegerParse : public testing::TestWithParam<IntegerCase> {};

// Surrounding spaces and a leading + or - are accepted. A space after the sign, a fraction,
// trailing letters, a hex prefix, an empty text, and 2147483648 (one past the qint32 maximum) are
// all refused.
TEST_P(DialogIntegerParse, AcceptsSignedDecimalsOnly) {
    EXPECT_EQ(parseDialogInteger(QString::fromLatin1(GetParam().text)), GetParam().value);
}

// The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
// Cases are named by index because the texts are not valid gtest names.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogIntegerParse,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{" 42 ", 42}, IntegerCase{"-7", -7},
                    IntegerCase{"+3", 3}, IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", -2147483647 - 1},
                    IntegerCase{"2147483648", std::nullopt}, IntegerCase{"", std::nullopt},
                    IntegerCase{"12a", std::nullopt}, IntegerCase{"1.5", std::nullopt},
                    IntegerCase{"0x10", std::nullopt}, IntegerCase{"- 1", std::nullopt}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// expected is the whole message for a kind, given the fixed file name and reason set in the test.
struct ErrorTextCase {
    ScreenSetError::Kind kind;
    const char* expected;
};

void PrintTo(const ErrorTextCase& c, std::ostream* out) {
    *out << c.expected;
}

class ScreenSetErrorTexts : public testing::TestWithParam<ErrorTextCase> {};

// UnexpectedEnd and BadStringLength ignore the file and the reason. FileSystem gives the file in
// its first line and the reason below it. SaveFailed gives the reason first and the file last.
// None gives an empty text.
TEST_P(ScreenSetErrorTexts, AreTheFrameworkTextsWithTheReasonAndTheFile) {
    ScreenSetError error;
    error.kind = GetParam().kind;
    error.fileName = QStringLiteral("/sets/mill.set");
    error.detail = QStringLiteral("No space left on device");
    EXPECT_EQ(screenSetErrorText(error), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenSetErrorTexts,
    testing::Values(ErrorTextCase{ScreenSetError::Kind::None, ""},
                    ErrorTextCase{ScreenSetError::Kind::UnexpectedEnd, "意外的文件格式."},
                    ErrorTextCase{ScreenSetError::Kind::BadStringLength, "无法打开文档."},
                    ErrorTextCase{ScreenSetError::Kind::FileSystem,
                                  "无法访问文件 /sets/mill.set.\nNo space left on device"},
                    ErrorTextCase{ScreenSetError::Kind::SaveFailed,
                                  "无法保存文档.\nNo space left on device\n/sets/mill.set"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Some reasons, such as QSaveFile's "Existing file ... is not writable", name the file already.
TEST(ScreenSetErrorTexts, SaveFailureNamesTheFileOnce) {
    const QString fileName = QStringLiteral("/sets/mill.set");
    // The first reason does not mention the file; the second already quotes "/sets/mill.set".
    for (const QString& detail : {QStringLiteral("Read-only file system"),
                                  QStringLiteral("Existing file /sets/mill.set is not writable")}) {
        ScreenSetError error;
        error.kind = ScreenSetError::Kind::SaveFailed;
        error.fileName = fileName;
        error.detail = detail;
        const QString text = screenSetErrorText(error);
        // In both cases the file name appears exactly once, so it is not appended again when the
        // reason already holds it.
        EXPECT_EQ(text.count(fileName), 1) << text.toStdString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("无法保存文档.\n") + detail))
            << text.toStdString();
    }
}
