#include "FindingArguments.h"

#include <gtest/gtest.h>

#include <QHashFunctions>

#include <limits>

using namespace ovra;

namespace {

constexpr qint64 lowest = std::numeric_limits<qint64>::min();
constexpr qint64 highest = std::numeric_limits<qint64>::max();

QString millimetres(qint64 width, qint64 height) {
    return QStringLiteral("%1x%2")
        .arg(double(width) * 25.4 / 96.0, 0, 'f', 1)
        .arg(double(height) * 25.4 / 96.0, 0, 'f', 1);
}

struct Held {
    const char* name;
    FindingArguments arguments;
    QStringList texts; // as the messages quoted them when every argument was a text
};

std::vector<Held> heldAsNumbers() {
    return {
        {"one number", FindingArguments::numbers({42}), {"42"}},
        {"negative", FindingArguments::numbers({-7}), {"-7"}},
        {"extremes",
         FindingArguments::numbers({lowest, 0, highest}),
         {QString::number(lowest), "0", QString::number(highest)}},
        {"size", FindingArguments::size(1024, 768), {"1024x768"}},
        {"negative size", FindingArguments::size(-3, 0), {"-3x0"}},
        {"touch size", FindingArguments::touchSize(16, 33), {"16x33", millimetres(16, 33)}},
        {"large touch size",
         FindingArguments::touchSize(4294967295, 1),
         {"4294967295x1", millimetres(4294967295, 1)}},
        {"hot key", FindingArguments::hotKey(0x41, 0, 12), {"0x0041", "0", "12"}},
        {"wide hot key", FindingArguments::hotKey(0x18041, 3, 4), {"0x18041", "3", "4"}},
        {"negative hot key",
         FindingArguments::hotKey(-1, -2, lowest),
         {"0xffffffff", "-2", QString::number(lowest)}},
    };
}

} // namespace

// Numbers are written out as the texts they stand for, and equal those texts however each is
// held, with the same hash: the problems list and the live check mix both.
TEST(FindingArguments, NumbersReadAndCompareAsTheTextsTheyStandFor) {
    for (const Held& held : heldAsNumbers()) {
        SCOPED_TRACE(held.name);
        const FindingArguments asTexts(held.texts);
        EXPECT_EQ(held.arguments.texts(), held.texts);
        ASSERT_EQ(held.arguments.size(), held.texts.size());
        for (qsizetype i = 0; i < held.texts.size(); ++i)
            EXPECT_EQ(held.arguments.at(i), held.texts.at(i));
        EXPECT_TRUE(held.arguments == asTexts);
        EXPECT_TRUE(asTexts == held.arguments);
        EXPECT_EQ(qHash(held.arguments, 7), qHash(asTexts, 7));
        QStringList other = held.texts;
        other.back() += QLatin1Char('0');
        EXPECT_FALSE(held.arguments == FindingArguments(other));
    }
}

TEST(FindingArguments, HeldAlikeTheyDifferInAnyValue) {
    EXPECT_TRUE(FindingArguments::numbers({1, 2, 3}) == FindingArguments::numbers({1, 2, 3}));
    EXPECT_FALSE(FindingArguments::numbers({1, 2, 3}) == FindingArguments::numbers({1, 2, 4}));
    EXPECT_FALSE(FindingArguments::numbers({1, 2}) == FindingArguments::numbers({1, 2, 0}));
    EXPECT_FALSE(FindingArguments::size(3, 4) == FindingArguments::size(3, 5));
    EXPECT_FALSE(FindingArguments::size(3, 4) == FindingArguments::touchSize(3, 4));
    EXPECT_FALSE(FindingArguments::numbers({34}) == FindingArguments::size(3, 4));
    EXPECT_TRUE(FindingArguments() == FindingArguments(QStringList()));
    EXPECT_TRUE(FindingArguments().isEmpty());
}

// Assignments between texts and numbers leave neither a list behind nor one freed twice: the
// sanitizers see both.
TEST(FindingArguments, CopiesAndMovesBetweenFormsKeepTheirValues) {
    const QStringList texts{QStringLiteral("a text long enough to be allocated"), "b"};
    FindingArguments arguments(texts);
    FindingArguments copy = arguments;
    arguments = FindingArguments::numbers({5});
    EXPECT_EQ(arguments.texts(), QStringList{"5"});
    EXPECT_EQ(copy.texts(), texts);
    copy = arguments;
    EXPECT_EQ(copy.texts(), QStringList{"5"});
    arguments = FindingArguments(texts);
    FindingArguments moved = std::move(arguments);
    EXPECT_EQ(moved.texts(), texts);
    moved = FindingArguments::size(2, 3);
    EXPECT_EQ(moved.texts(), QStringList{"2x3"});
    FindingArguments& self = moved;
    moved = self;
    EXPECT_EQ(moved.texts(), QStringList{"2x3"});
    std::vector<FindingArguments> many(100, FindingArguments(texts));
    many.resize(1000, FindingArguments::touchSize(1, 1));
    EXPECT_EQ(many.front().texts(), texts);
    EXPECT_EQ(many.back().at(0), QStringLiteral("1x1"));
}

TEST(FindingArguments, OneNumberIsKnownWhetherHeldAsNumberOrText) {
    EXPECT_EQ(FindingArguments::numbers({12}).asOneNumber(), 12);
    EXPECT_EQ(FindingArguments({QStringLiteral("-4")}).asOneNumber(), -4);
    EXPECT_EQ(FindingArguments({QStringLiteral("12")}).asOneNumber(), 12);
    // Read back as a number these would be written otherwise.
    EXPECT_EQ(FindingArguments({QStringLiteral("012")}).asOneNumber(), std::nullopt);
    EXPECT_EQ(FindingArguments({QStringLiteral("+1")}).asOneNumber(), std::nullopt);
    EXPECT_EQ(FindingArguments({QStringLiteral("x")}).asOneNumber(), std::nullopt);
    EXPECT_EQ(FindingArguments::numbers({1, 2}).asOneNumber(), std::nullopt);
    EXPECT_EQ(FindingArguments::size(1, 2).asOneNumber(), std::nullopt);
    EXPECT_EQ(FindingArguments().asOneNumber(), std::nullopt);
}
