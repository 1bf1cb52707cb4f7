#include "ByteHash.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <set>

using namespace ovra;

// Texts are hashed a word at a time, the last word overlapping the one before: every byte of
// every length must still count, and so must the length itself, trailing zeros included.
TEST(ByteHash, EveryByteAndTheLengthCount) {
    std::set<std::size_t> seen;
    std::size_t made = 0;
    for (int length = 0; length <= 40; ++length) {
        const QByteArray base(length, '\0');
        seen.insert(byteHash(base));
        ++made;
        for (int at = 0; at < length; ++at) {
            for (const char value : {'\x01', '\x80', 'a'}) {
                QByteArray changed = base;
                changed[at] = value;
                seen.insert(byteHash(changed));
                ++made;
            }
        }
    }
    EXPECT_EQ(seen.size(), made) << "two of these texts hash alike";
}

TEST(ByteHash, TheSeedCountsAndTheLowBitsSpread) {
    const QByteArray text("set\\picture1.bmp");
    EXPECT_NE(byteHash(text, 0), byteHash(text, 1));
    // Callers keep the low ten bits: names that differ in one digit must not pile up there.
    std::set<std::size_t> places;
    for (int i = 0; i < 100; ++i)
        places.insert(byteHash(QByteArray("set\\picture") + QByteArray::number(i) + ".bmp") % 1024);
    EXPECT_GT(places.size(), 90u);
}
