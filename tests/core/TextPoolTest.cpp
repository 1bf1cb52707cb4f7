// Texts made in a pool share buffers: each must still read back, end in a zero, change alone
// and live as long as it is held, whatever goes before it.
#include "TextPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ovra;

namespace {

// Lengths around the word-at-a-time copy's steps and the pool's own limit.
const std::vector<qsizetype> lengths = {0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 100, 254, 255, 600};

// Each byte is 'a' plus (i * 7 + seed) mod 26, so texts of one length differ from round to round:
// length 3 with seed 0 gives "aho", and with seed 1 gives "bip".
QByteArray bytesOfLength(qsizetype length, int seed) {
    QByteArray bytes(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        bytes[i] = char('a' + (i * 7 + seed) % 26);
    return bytes;
}

// Checks the bytes and also reads the one byte just past them, which must be a zero even when the
// text shares a buffer with the texts after it.
void expectWholeText(const QByteArray& text, const QByteArray& expected) {
    ASSERT_EQ(text, expected);
    EXPECT_EQ(text.constData()[text.size()], '\0');
}

} // namespace

// The 200 rounds make 2,800 texts, enough to fill many buffers, and the pool is destroyed before
// any text is read. The texts alone must then keep their buffers alive.
TEST(TextPool, TextsReadBackEndInAZeroAndOutliveThePoolAndEachOther) {
    std::vector<QByteArray> expected;
    std::vector<QByteArray> made;
    {
        TextPool pool;
        for (int round = 0; round < 200; ++round) { // many buffers' worth
            for (const qsizetype length : lengths) {
                expected.push_back(bytesOfLength(length, round));
                made.push_back(pool.make(expected.back().constData(), length));
            }
        }
    }
    // Dropping the even-numbered texts releases holders from the middle of each shared buffer, not
    // from its end.
    for (std::size_t i = 0; i < made.size(); i += 2)
        made[i] = QByteArray(); // every other text goes before the rest
    for (std::size_t i = 1; i < made.size(); i += 2)
        expectWholeText(made[i], expected[i]);
}

TEST(TextPool, ShortTextsShareABufferAndLongOnesHaveTheirOwn) {
    TextPool pool;
    QByteArray first = pool.make("abc", 3);
    QByteArray second = pool.make("defgh", 5);
    QByteArray longText(TextPool::longestPooled + 1, 'x');
    QByteArray own = pool.make(longText.constData(), longText.size());
    // Texts with the same data header share one allocation. A text one byte past longestPooled
    // must get a header of its own.
    EXPECT_EQ(first.data_ptr().d_ptr(), second.data_ptr().d_ptr());
    EXPECT_NE(own.data_ptr().d_ptr(), first.data_ptr().d_ptr());
    expectWholeText(own, longText);
}

// Each change is run with the pool still alive and again with the pool already destroyed. The
// texts made just before and just after must keep their bytes and their ending zero.
TEST(TextPool, AChangedTextLeavesItsNeighboursAlone) {
    struct Change {
        const char* name;
        void (*apply)(QByteArray&);
        QByteArray result;
    };
    const Change changes[] = {
        {"append", [](QByteArray& t) { t.append("++"); }, "middle++"},
        {"prepend", [](QByteArray& t) { t.prepend("--"); }, "--middle"},
        {"write a byte", [](QByteArray& t) { t.data()[0] = 'M'; }, "Middle"},
        {"grow", [](QByteArray& t) { t.resize(8, '!'); }, "middle!!"},
        {"shrink", [](QByteArray& t) { t.truncate(3); }, "mid"},
    };
    for (const Change& change : changes) {
        for (const bool poolGone : {false, true}) {
            SCOPED_TRACE(std::string(change.name) + (poolGone ? ", pool gone" : ", pool kept"));
            auto pool = std::make_unique<TextPool>();
            const QByteArray before = pool->make("before", 6);
            QByteArray middle = pool->make("middle", 6);
            const QByteArray after = pool->make("after", 5);
            if (poolGone)
                pool.reset();
            change.apply(middle);
            expectWholeText(middle, change.result);
            expectWholeText(before, "before");
            expectWholeText(after, "after");
        }
    }
}

// kept is the last text filed in its buffer, and both the pool and gone are released first.
TEST(TextPool, TheLastTextOfABufferCanStillBeChanged) {
    QByteArray kept;
    {
        TextPool pool;
        const QByteArray gone = pool.make("gone", 4);
        kept = pool.make("kept", 4);
    }
    // Past anything the buffer had left to hold.
    const QByteArray tail = " and grown " + QByteArray(9000, 'z');
    // Appending more than 9,000 bytes cannot fit in what the buffer has left, so the text must
    // grow beyond its buffer.
    kept.append(tail);
    expectWholeText(kept, "kept" + tail);
}
