#include "DroFormat.h"

#include <gtest/gtest.h>

using namespace ovra;

struct FormatCase {
    const char* format;
    const char* shown;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << '"' << c.format << "\" shows \"" << c.shown << '"';
}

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
