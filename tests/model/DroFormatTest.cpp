#include "DroFormat.h"
#include "DialogInteger.h"

#include <gtest/gtest.h>

using namespace ovra;

struct FormatCase {
    const char* format;
    const char* shown;
};

class DroFormatSample : public testing::TestWithParam<FormatCase> {};

TEST_P(DroFormatSample, OnlyOneFloatingConversionIsEverFormatted) {
    EXPECT_EQ(DroFormat::apply(GetParam().format), QByteArray(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DroFormatSample,
    testing::Values(FormatCase{"%+.4f", "+1234.5678"}, FormatCase{"%.1f", "1234.6"},
                    FormatCase{"%.2f", "1234.57"}, FormatCase{"%10.2f mm", "   1234.57 mm"},
                    FormatCase{"%-+9.0f|", "+1235    |"}, FormatCase{"%e", "1.234568e+03"},
                    FormatCase{"%lf", "1234.567800"}, FormatCase{"100%% %.0f", "100% 1235"},
                    // Not exactly one floating conversion: shown as typed, never formatted.
                    FormatCase{"%s", "%s"}, FormatCase{"%n", "%n"}, FormatCase{"%d", "%d"},
                    FormatCase{"%f %f", "%f %f"}, FormatCase{"plain", "plain"}, FormatCase{"", ""},
                    FormatCase{"%*f", "%*f"}, FormatCase{"%Lf", "%Lf"}, FormatCase{"%", "%"},
                    FormatCase{"%.99999f", "%.99999f"}, FormatCase{"%5", "%5"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(DroFormat, EmbeddedNulIsNotFormatted) {
    const QByteArray format("%f\0%s", 5);
    EXPECT_EQ(DroFormat::apply(format), format);
}

struct IntegerCase {
    const char* text;
    std::optional<qint32> value;
};

class DialogIntegerParse : public testing::TestWithParam<IntegerCase> {};

TEST_P(DialogIntegerParse, AcceptsSignedDecimalsOnly) {
    EXPECT_EQ(parseDialogInteger(QString::fromLatin1(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogIntegerParse,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{" 42 ", 42}, IntegerCase{"-7", -7},
                    IntegerCase{"+3", 3}, IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", -2147483647 - 1},
                    IntegerCase{"2147483648", std::nullopt}, IntegerCase{"", std::nullopt},
                    IntegerCase{"12a", std::nullopt}, IntegerCase{"1.5", std::nullopt},
                    IntegerCase{"0x10", std::nullopt}, IntegerCase{"- 1", std::nullopt}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
