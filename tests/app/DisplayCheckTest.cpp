/*
 * Checks that DisplayCheck::available finds a display exactly where each case says, given
 * environment variables and the -platform and -display option values. It also checks that
 * DisplayCheck::missingText is a single line naming both ways out, DISPLAY and offscreen.
 */
#include "DisplayCheck.h"

#include "CaseName.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

struct DisplayCase {
    const char* what;
    // Each entry is split at its first '=' only, so the value keeps any later '=':
    // "QT_QPA_PLATFORM=offscreen:size=800x600" gives the name QT_QPA_PLATFORM and the value
    // "offscreen:size=800x600".
    QStringList environment; // NAME=value
    // The empty text reaches available() as an empty QString, the same as an option that was not
    // given.
    const char* platform;    // -platform, "" when not given
    const char* display;     // -display, "" when not given
    bool available;
};

class Display : public testing::TestWithParam<DisplayCase> {};

TEST_P(Display, IsFoundWhereQtWouldFindIt) {
    QProcessEnvironment environment;
    // An entry with nothing after '=' is inserted with an empty value, which the "empty display"
    // case expects to count as no display.
    for (const QString& pair : GetParam().environment)
        environment.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    EXPECT_EQ(DisplayCheck::available(environment, QString::fromLatin1(GetParam().platform),
                                      QString::fromLatin1(GetParam().display)),
              GetParam().available);
}

// The cases expect: an option platform to override QT_QPA_PLATFORM; a ';' list to pass if a later
// entry (xcb) has its display; a -display value to be enough without any environment. NameFromWhat
// builds each test name from the case's what text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Display,
    testing::Values(
        DisplayCase{"nothing at all", {}, "", "", false},
        DisplayCase{"x11", {"DISPLAY=:0"}, "", "", true},
        DisplayCase{"wayland", {"WAYLAND_DISPLAY=wayland-0"}, "", "", true},
        DisplayCase{"empty display", {"DISPLAY="}, "", "", false},
        DisplayCase{"offscreen", {"QT_QPA_PLATFORM=offscreen"}, "", "", true},
        DisplayCase{
            "offscreen with arguments", {"QT_QPA_PLATFORM=offscreen:size=800x600"}, "", "", true},
        DisplayCase{"minimal", {"QT_QPA_PLATFORM=minimal"}, "", "", true},
        DisplayCase{"xcb without display", {"QT_QPA_PLATFORM=xcb"}, "", "", false},
        DisplayCase{"xcb with display", {"QT_QPA_PLATFORM=xcb", "DISPLAY=:1"}, "", "", true},
        DisplayCase{
            "wayland platform on x11", {"QT_QPA_PLATFORM=wayland", "DISPLAY=:1"}, "", "", false},
        DisplayCase{
            "a list falls back", {"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:1"}, "", "", true},
        DisplayCase{"option beats environment", {"QT_QPA_PLATFORM=offscreen"}, "xcb", "", false},
        DisplayCase{"option offscreen", {}, "offscreen", "", true},
        DisplayCase{"display option", {}, "xcb", ":3", true},
        DisplayCase{"display option alone", {}, "", ":3", true}),
    ovra::test::NameFromWhat());

TEST(Display, MissingTextIsOneLineThatNamesTheWayOut) {
    const QString text = DisplayCheck::missingText();
    // The text must fit on one line, so it may not contain a newline.
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    EXPECT_TRUE(text.contains(QLatin1String("DISPLAY")));
    EXPECT_TRUE(text.contains(QLatin1String("offscreen")));
}

} // namespace
