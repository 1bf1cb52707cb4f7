#include "Bytes.h"
#include "CodePage.h"
#include "ControlKind.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"

#include <gtest/gtest.h>

using namespace ovra;
using ovra::test::Bytes;

namespace {

const CodePage& cp1252() {
    static const CodePage codePage("windows-1252");
    return codePage;
}

RecordPtr freshDro(qint32 left, qint32 top) {
    auto record = makeRecord();
    record->kind = ControlKind::Dro;
    record->screenNumber = 1;
    record->rect = Rect::fromSize(left, top, 200, 40);
    return record;
}

ScreenSetData readOk(const QByteArray& bytes) {
    ScreenSetData data;
    const ScreenSetError error = ScreenSetReader(cp1252()).read(bytes, data);
    EXPECT_FALSE(error) << error.detail.toStdString();
    return data;
}

ScreenColours distinctColours() {
    ScreenColours colours;
    for (int i = 0; i < ScreenColours::count; ++i)
        colours.setAt(i, 0x010101u * quint32(i + 1));
    return colours;
}

} // namespace

TEST(FileFormat, EmptySetIsFortyFourBytes) {
    Bytes expected;
    expected.i32(0);
    ovra::test::appendDefaultColours(expected);
    const QByteArray written = ScreenSetWriter::write(ControlList{}, ScreenColours());
    EXPECT_EQ(written.size(), 44);
    EXPECT_EQ(written, expected.bytes());
}

TEST(FileFormat, NeverEditedDroIsWrittenAndReadBackExactly) {
    ControlList records;
    records.push_back(freshDro(10, 20));
    Bytes expected;
    expected.i32(1);
    ovra::test::appendFreshDro(expected, 10, 20);
    ovra::test::appendDefaultColours(expected);

    const QByteArray written = ScreenSetWriter::write(records, ScreenColours());
    ASSERT_EQ(written, expected.bytes());

    const ScreenSetData data = readOk(written);
    ASSERT_EQ(data.records.size(), 1u);
    EXPECT_EQ(data.records[0]->rect, (Rect{10, 20, 210, 60}));
    EXPECT_EQ(data.records[0]->droFormat, "%+.4f");
    EXPECT_EQ(ScreenSetWriter::write(data.records, data.colours), written);
}

struct PrefixCase {
    qsizetype length;
    QByteArray prefix;
};

void PrintTo(const PrefixCase& c, std::ostream* out) {
    *out << c.length << " bytes";
}

class StringPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(StringPrefix, LengthChoosesTheNarrowestFormAndReadsBack) {
    const QByteArray text(GetParam().length, 'a');
    QByteArray out;
    ScreenSetWriter::appendString(out, text);
    EXPECT_EQ(out.left(GetParam().prefix.size()).toHex(), GetParam().prefix.toHex());
    EXPECT_EQ(out.size(), GetParam().prefix.size() + text.size());

    auto record = makeRecord();
    record->labelText = text;
    ControlList records;
    records.push_back(std::move(record));
    const ScreenSetData data = readOk(ScreenSetWriter::write(records, {}));
    ASSERT_EQ(data.records.size(), 1u);
    EXPECT_EQ(data.records[0]->labelText, text);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, StringPrefix,
    testing::Values(PrefixCase{0, QByteArray("\x00", 1)}, PrefixCase{254, "\xfe"},
                    PrefixCase{255, QByteArray("\xff\xff\x00", 3)},
                    PrefixCase{65533, "\xff\xfd\xff"},
                    PrefixCase{65534, QByteArray("\xff\xff\xff\xfe\xff\x00\x00", 7)},
                    PrefixCase{70000, QByteArray("\xff\xff\xff\x70\x11\x01\x00", 7)}),
    [](const auto& info) { return "Length" + std::to_string(info.param.length); });

// Texts of every length around the short copies and the wider length forms, in sets large
// enough that the writer's buffer has to grow several times: the file is as long as the texts
// say and reads back to the same records.
TEST(FileFormat, TextsOfEveryLengthReadBackThroughAGrowingBuffer) {
    const auto textOf = [](qsizetype length, int seed) {
        QByteArray text(length, Qt::Uninitialized);
        for (qsizetype i = 0; i < length; ++i)
            text[i] = char('a' + (i * 7 + seed) % 26);
        return text;
    };
    const auto prefixBytes = [](qsizetype length) { return length < 0xFF ? 1 : 3; };
    ControlList records;
    qsizetype expectedSize = 4 + 4 * ScreenColours::count;
    for (int n = 0; n < 300; ++n) {
        auto record = freshDro(n, n);
        record->buttonName = textOf(n, n);
        record->droFormat = textOf(n % 20, n + 1);
        record->labelText = QByteArray();
        // Fixed fields, script and bitmap "None", the empty label, then the two texts.
        expectedSize += 60 + 2 * (1 + 4) + 1 + (prefixBytes(n) + n) + (1 + n % 20);
        records.push_back(std::move(record));
    }
    const QByteArray written = ScreenSetWriter::write(records, distinctColours());
    EXPECT_EQ(written.size(), expectedSize);
    const ScreenSetData data = readOk(written);
    ASSERT_EQ(data.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(*data.records[i], *records[i]) << "record " << i;
    EXPECT_EQ(data.colours, distinctColours());
}

// The reader shares a text equal to the record before's or to a fresh record's: a text of the
// same length that differs in a single byte, wherever that byte is, must come back as itself.
TEST(FileFormat, TextsDifferingFromTheOnesBeforeInOneByteAreNotShared) {
    ControlList records;
    for (const QByteArray& usual : {QByteArray("None"), QByteArray("%+.4f"), QByteArray("X")}) {
        for (qsizetype length = 1; length <= 13; ++length) {
            const QByteArray base = QByteArray(usual).leftJustified(length, 'q', true);
            for (qsizetype changed = 0; changed < length; ++changed) {
                auto same = makeRecord();
                same->buttonName = base;
                same->droFormat = base;
                auto differing = makeRecord();
                differing->buttonName = base;
                differing->buttonName[changed] = char(base[changed] ^ 0x20);
                differing->droFormat = differing->buttonName;
                records.push_back(std::move(same));
                records.push_back(std::move(differing));
            }
        }
    }
    const ScreenSetData data = readOk(ScreenSetWriter::write(records, ScreenColours()));
    ASSERT_EQ(data.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(data.records[i]->buttonName, records[i]->buttonName) << "record " << i;
        EXPECT_EQ(data.records[i]->droFormat, records[i]->droFormat) << "record " << i;
    }
}

TEST(FileFormat, GroupIsSixteenBitsSignExtendedAndLockIsAnyNonZero) {
    auto wide = freshDro(0, 0);
    wide->droGroup = 65536 + 5;
    auto negative = freshDro(0, 0);
    negative->droGroup = -5;
    ControlList records;
    records.push_back(std::move(wide));
    records.push_back(std::move(negative));
    QByteArray bytes = ScreenSetWriter::write(records, {});

    // Patch the first record's lock field to 2, as another writer might have stored it.
    const qsizetype lockOffset = 4 + 4 * 3 + 5 * 3 + 8 + 6 + 20 + 6 + 2;
    ASSERT_EQ(bytes.mid(lockOffset, 2), QByteArray("\x00\x00", 2));
    bytes[lockOffset] = 2;

    const ScreenSetData data = readOk(bytes);
    ASSERT_EQ(data.records.size(), 2u);
    EXPECT_EQ(data.records[0]->droGroup, 5);
    EXPECT_EQ(data.records[1]->droGroup, -5);
    EXPECT_TRUE(data.records[0]->locked);
    EXPECT_FALSE(data.records[1]->locked);
    const QByteArray rewritten = ScreenSetWriter::write(data.records, data.colours);
    EXPECT_EQ(rewritten.mid(lockOffset, 2), QByteArray("\x01\x00", 2));
}

TEST(FileFormat, WideStringsAreConvertedToTheCodePage) {
    Bytes file;
    file.i32(1).i32(-1).i32(ControlKind::Label).i32(1);
    // "Grüße" as UTF-16 with a one-byte length, then 300 wide 'x' with a two-byte length.
    file.raw({0xFF, 0xFE, 0xFF, 5});
    for (char16_t c : u"Grüße")
        if (c)
            file.u16(c);
    file.raw({0xFF, 0xFE, 0xFF, 0xFF}).u16(300);
    for (int i = 0; i < 300; ++i)
        file.u16('x');
    file.raw({0xFF, 0xFE, 0xFF, 2}).u16(0x4E2D).u16('!'); // a character 1252 lacks
    file.i32(0).i32(1).shortString("Label").i32(0).i32(0).i32(0).i32(0).i32(0);
    file.shortString("%+.4f").i16(0).u16(0).i32(0).i32(0).i32(70).i32(20);

    const ScreenSetData data = readOk(file);
    ASSERT_EQ(data.records.size(), 1u);
    EXPECT_EQ(data.records[0]->buttonName, "Gr\xfc\xdf"
                                           "e");
    EXPECT_EQ(data.records[0]->scriptText, QByteArray(300, 'x'));
    EXPECT_EQ(data.records[0]->bitmapName, "?!");
}

TEST(FileFormat, UnknownKindsAreKeptAndWrittenBackUnchanged) {
    Bytes file;
    file.i32(2);
    ovra::test::appendFreshDro(file, 0, 0);
    Bytes odd;
    ovra::test::appendFreshDro(odd, 5, 5);
    QByteArray oddRecord = odd;
    oddRecord[4] = 2; // kind 2
    file.raw(oddRecord);
    ovra::test::appendDefaultColours(file);

    const ScreenSetData data = readOk(file);
    ASSERT_EQ(data.records.size(), 2u);
    EXPECT_EQ(data.records[1]->kind, 2);
    EXPECT_EQ(ScreenSetWriter::write(data.records, data.colours), file.bytes());
}

TEST(FileFormat, FourByteFileIsAnEmptySetThatKeepsTheColours) {
    ScreenSetData data;
    data.colours = distinctColours();
    ASSERT_FALSE(ScreenSetReader(cp1252()).read(Bytes().i32(0), data));
    EXPECT_TRUE(data.records.empty());
    EXPECT_EQ(data.colours, distinctColours());
}

TEST(FileFormat, ShortColourTailTakesOnlyWholeColours) {
    Bytes file;
    file.i32(-3).u32(0x111111).u32(0x222222).raw({0x33, 0x33});
    ScreenSetData data;
    data.colours = distinctColours();
    ASSERT_FALSE(ScreenSetReader(cp1252()).read(file, data));
    ScreenColours expected = distinctColours();
    expected.setAt(0, 0x111111);
    expected.setAt(1, 0x222222);
    EXPECT_EQ(data.colours, expected);
}

// Every cut inside the count or a record is an unexpected end; every cut inside the colours
// loads all records and keeps the colours not fully read.
TEST(FileFormat, TruncationAtEveryOffset) {
    ControlList records;
    records.push_back(freshDro(1, 2));
    records.push_back(freshDro(3, 4));
    const QByteArray full = ScreenSetWriter::write(records, distinctColours());
    const qsizetype coloursStart = full.size() - 40;

    for (qsizetype cut = 1; cut < full.size(); ++cut) {
        ScreenSetData data;
        const ScreenSetError error = ScreenSetReader(cp1252()).read(full.left(cut), data);
        if (cut < coloursStart) {
            EXPECT_EQ(error.kind, ScreenSetError::Kind::UnexpectedEnd) << "cut at " << cut;
            continue;
        }
        ASSERT_FALSE(error) << "cut at " << cut;
        EXPECT_EQ(data.records.size(), 2u);
        const int wholeColours = int((cut - coloursStart) / 4);
        for (int i = 0; i < ScreenColours::count; ++i)
            EXPECT_EQ(data.colours.at(i),
                      i < wholeColours ? distinctColours().at(i) : ScreenColours::defaultValue(i))
                << "cut at " << cut << " colour " << i;
    }
}
