/*
 * Checks CodePage, which turns QString text into the bytes of one named code page and back. Its
 * default name follows the interface locale. encode puts a question mark for each character the
 * page lacks. decodeExactly gives nothing unless the bytes read back exactly.
 * charactersNotStorable lists what a text would lose. The page's handling of ASCII is compared
 * against Qt's own stateless QStringDecoder and QStringEncoder, and one page object decoding many
 * texts in a row must carry nothing from one text to the next.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

using namespace ovra;

TEST(CodePage, DefaultFollowsTheInterfaceLanguage) {
    EXPECT_EQ(CodePage::defaultNameFor(QLocale(QLocale::Chinese, QLocale::China)), "GBK");
    EXPECT_EQ(CodePage::defaultNameFor(QLocale(QLocale::German, QLocale::Germany)), "windows-1252");
}

// A page name, a text written in UTF-8, and the exact bytes that page stores it as. Each case is
// checked in both directions.
struct ConversionCase {
    const char* codePage;
    const char* utf8;
    QByteArray bytes;
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.codePage << " " << c.utf8;
}

class CodePageConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(CodePageConversion, EncodesAndDecodesBothWays) {
    const CodePage codePage(GetParam().codePage);
    ASSERT_TRUE(codePage.isValid());
    const QString text = QString::fromUtf8(GetParam().utf8);
    EXPECT_EQ(codePage.encode(text), GetParam().bytes);
    EXPECT_EQ(codePage.decode(GetParam().bytes), text);
    // On bytes that do round-trip, decodeExactly must agree with the plain decode.
    EXPECT_EQ(codePage.decodeExactly(GetParam().bytes), text);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePageConversion,
                         testing::Values(ConversionCase{"windows-1252", "Zero X", "Zero X"},
                                         ConversionCase{"windows-1252", "Stückzahl €",
                                                        "St\xfc"
                                                        "ckzahl \x80"},
                                         ConversionCase{"GBK", "运行", "\xd4\xcb\xd0\xd0"},
                                         ConversionCase{"GBK", "X轴 €", "X\xd6\xe1 \x80"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Each unstorable character becomes a single '?', even one outside the Basic Multilingual Plane,
// which takes two UTF-16 units in the QString.
TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(CodePage("windows-1252").encode(QString::fromUtf8("a中b")), "a?b");
    EXPECT_EQ(CodePage("GBK").encode(QString::fromUtf8("中\U0001F600文")), "\xd6\xd0?\xce\xc4");
}

TEST(CodePage, DecodeExactlyRefusesBytesThatDoNotRoundTrip) {
    EXPECT_FALSE(CodePage("GBK").decodeExactly("\xd6").has_value()); // truncated double byte
    EXPECT_FALSE(CodePage("utf-8").decodeExactly("\xff").has_value());
    // An unknown page name gives a page that reports itself invalid.
    EXPECT_FALSE(CodePage("no-such-code-page").isValid());
}

// Texts of bytes below 0x80 skip the converter where the page keeps them as they are: they must
// still read as the converter reads them, and a page that does not keep them must not be fooled.
TEST(CodePage, AsciiTextsDecodeExactlyAsTheConverterDecodesThem) {
    // All 128 bytes below 0x80 go into one text, so a single comparison covers every byte the
    // ASCII shortcut may take.
    QByteArray ascii;
    for (int byte = 0; byte < 0x80; ++byte)
        ascii += char(byte);
    for (const char* name :
         {"windows-1252", "windows-1250", "GBK", "Big5", "Shift_JIS", "UTF-16LE"}) {
        SCOPED_TRACE(name);
        const CodePage page(name);
        ASSERT_TRUE(page.isValid());
        // Qt's stateless decoder gives the reading the page must match for these bytes.
        QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
        const QString expected = decoder.decode(ascii);
        QStringEncoder encoder(name, QStringEncoder::Flag::Stateless);
        // A page counts as keeping ASCII only if decoding reports no error and encoding the result
        // gives the same 128 bytes back.
        const bool roundTrips =
            !decoder.hasError() && QByteArray(encoder.encode(expected)) == ascii;
        // Where the bytes do not round-trip, decodeExactly must refuse them, just as it would
        // without the shortcut.
        EXPECT_EQ(page.decodeExactly(ascii), roundTrips ? std::optional(expected) : std::nullopt);
        // A short ASCII text must decode as Qt decodes it on every listed page, even where the
        // result is not the same letters.
        EXPECT_EQ(page.decodeExactly("Zero X"),
                  std::optional(QStringDecoder(name, QStringDecoder::Flag::Stateless)
                                    .decode(QByteArray("Zero X"))));
    }
    // Two bytes a character: "AB" is one character there, not two letters.
    EXPECT_NE(CodePage("UTF-16LE").decodeExactly("AB"), std::optional(QStringLiteral("AB")));
}

// One page decodes many texts in a row: each decodes as it does on a page of its own, so a
// broken text leaves nothing behind for the next one; a copy decodes as the original does.
TEST(CodePage, ABrokenTextDoesNotSpillIntoTheNext) {
    const CodePage gbk("GBK");
    // Texts cut partway through a double-byte character sit among whole ones, so any state left by
    // one would change how the next reads.
    const QByteArray texts[] = {"\xd6", "\xd4\xcb\xd0\xd0", "\xd4", "X", "\xd6\xe1"};
    // Running the list twice checks that the page still decodes alike after it has already seen
    // every text.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            EXPECT_EQ(gbk.decode(texts[i]), CodePage("GBK").decode(texts[i]))
                << "round " << round << " text " << i;
        }
    }
    EXPECT_EQ(gbk.decode(texts[1]), QString::fromUtf8("运行"));
    // This page decodes once before being overwritten. The later GBK decode then shows that the
    // assignment replaced it rather than leaving windows-1252 behind.
    CodePage copy = CodePage("windows-1252");
    EXPECT_EQ(copy.decode("\xfc"), QString::fromUtf8("ü"));
    copy = gbk;
    EXPECT_EQ(copy.decode("\xd6\xe1"), QString::fromUtf8("轴")) << "the assigned page decodes";
}

// A page, a text in UTF-8, and the characters it cannot store, each listed once in the order they
// first appear.
struct NotStorableCase {
    const char* codePage;
    const char* utf8;
    QStringList missing;
};

void PrintTo(const NotStorableCase& c, std::ostream* out) {
    *out << c.codePage << " " << c.utf8;
}

class CodePageNotStorable : public testing::TestWithParam<NotStorableCase> {};

TEST_P(CodePageNotStorable, NamesEachMissingCharacterOnce) {
    const CodePage codePage(GetParam().codePage);
    EXPECT_EQ(codePage.charactersNotStorable(QString::fromUtf8(GetParam().utf8)),
              GetParam().missing);
}

// The cases cover a page that stores everything, a repeat that must be listed once, and a
// character outside the Basic Multilingual Plane named whole.
INSTANTIATE_TEST_SUITE_P(Cases, CodePageNotStorable,
                         testing::Values(NotStorableCase{"windows-1252", "Feed é €", {}},
                                         NotStorableCase{"windows-1252", "主轴 主", {"主", "轴"}},
                                         NotStorableCase{"GBK", "主轴 é", {}},
                                         NotStorableCase{"windows-1251", "Ж a ß", {"ß"}},
                                         NotStorableCase{"GBK", "x 😀", {"😀"}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });
