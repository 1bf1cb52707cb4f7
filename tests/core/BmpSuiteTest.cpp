// The public BMP suite: good, questionable and bad files against their reference pictures.
#include "AllocationCount.h"
#include "BmpDecoder.h"
#include "BmpTesting.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace ovra;
using ovra::test::decodeExact;

namespace {

QString suitePath(const QString& name) {
    return QStringLiteral(OVRA_TESTDATA_DIR "/bmpsuite/") + name;
}

QByteArray suiteFile(const QString& name) {
    QFile file(suitePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int channelDifference(quint32 a, quint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

struct Comparison {
    int count = 0; // pixels with a channel more than the tolerance off
    std::string first;
};

Comparison compare(const PixelBuffer& pixels, const QString& referenceName, int tolerance) {
    const QImage reference =
        QImage(suitePath("html/" + referenceName)).convertToFormat(QImage::Format_ARGB32);
    if (reference.isNull() || reference.size() != QSize(pixels.width, pixels.height))
        return {-1, "reference missing or of another size"};
    Comparison result;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const quint32 got = pixels.pixel(x, y);
            const quint32 want = reference.pixel(x, y);
            if (channelDifference(got, want) > tolerance && result.count++ < 3)
                result.first +=
                    QString::asprintf(" (%d, %d) is %08x not %08x;", x, y, got, want).toStdString();
        }
    }
    return result;
}

struct SuiteCase {
    QString file;
    BmpError expected;
    QString reference; // the picture it must show, in html/
};

void PrintTo(const SuiteCase& c, std::ostream* out) {
    *out << c.file.toStdString();
}

std::string suiteCaseName(const testing::TestParamInfo<SuiteCase>& info) {
    return ovra::test::caseName(info.param.file.toStdString());
}

// Files that show a reference picture; some share one, as the suite's pages do. Fields the
// controller's rule does not read (image size, density, file size) do not matter.
const std::vector<std::pair<QString, QStringList>> picturesShown = {
    {"pal1.png",
     {"g/pal1", "g/pal1wb", "b/badbitssize", "b/baddens1", "b/baddens2", "b/badfilesize",
      "b/badheadersize"}},
    {"pal1bg.png", {"g/pal1bg"}},
    {"pal4.png", {"g/pal4", "g/pal4rle"}},
    {"pal8.png",
     {"g/pal8-0", "g/pal8", "g/pal8os2", "g/pal8rle", "g/pal8topdown", "g/pal8v4", "g/pal8v5",
      "q/pal8os2v2-16", "q/pal8os2v2", "q/pal8oversizepal"}},
    {"pal8nonsquare-e.png", {"g/pal8nonsquare"}},
    {"pal8w124.png", {"g/pal8w124"}},
    {"pal8w125.png", {"g/pal8w125"}},
    {"pal8w126.png", {"g/pal8w126"}},
    {"rgb16-565.png", {"g/rgb16-565", "g/rgb16-565pal"}},
    {"rgb16.png", {"g/rgb16"}},
    {"rgb24.png",
     {"g/rgb24", "g/rgb24pal", "g/rgb32", "g/rgb32bf", "q/rgb24largepal", "q/rgb24lprof",
      "q/rgb24prof", "q/rgb32bf-xbgr", "q/rgb32fakealpha", "q/rgb32h52"}},
};

// Files without a reference: the pal8offs bits are taken from after the colour table, not
// from where the file header points; pal8os2sp has 252 colours where the rule expects 256.
const std::vector<std::pair<BmpError, QStringList>> otherOutcomes = {
    {BmpError::None,
     {"q/pal1p1", "q/pal4rletrns", "q/pal8offs", "q/pal8rletrns", "q/rgb16-231", "q/rgb32-111110",
      "q/rgba16-4444", "q/rgba32", "q/rgba32h56", "b/pal8badindex"}},
    {BmpError::Unsupported,
     {"q/pal2", "q/rgb24jpeg", "q/rgb24png", "q/rgba32abf", "b/badbitcount", "b/rletopdown"}},
    {BmpError::Truncated, {"q/pal8os2sp", "b/badpalettesize", "b/shortfile"}},
    {BmpError::BadHeader, {"b/badplanes", "b/badwidth"}},
    {BmpError::BadRle, {"b/badrle"}},
    {BmpError::TooLarge, {"b/reallybig"}},
};

std::vector<SuiteCase> suiteCases() {
    std::vector<SuiteCase> cases;
    for (const auto& [reference, files] : picturesShown)
        for (const QString& file : files)
            cases.push_back({file + ".bmp", BmpError::None, reference});
    for (const auto& [error, files] : otherOutcomes)
        for (const QString& file : files)
            cases.push_back({file + ".bmp", error, {}});
    return cases;
}

// The 8-bit references round the green levels 42.5, 127.5 and 212.5 down where the files'
// colour tables round them up.
int toleranceFor(const QString& reference) {
    return reference.startsWith("pal8") ? 1 : 0;
}

} // namespace

class BmpSuite : public testing::TestWithParam<SuiteCase> {};

// Decoded from an exact-size copy, so the sanitizer build proves there is no read past the end.
// Memory stays within what the file's bytes could fill, whatever its header claims.
TEST_P(BmpSuite, DecodesAsListedWithinItsMemory) {
    const SuiteCase& c = GetParam();
    const QByteArray file = suiteFile(c.file);
    ASSERT_FALSE(file.isEmpty()) << "missing " << c.file.toStdString();
    PixelBuffer pixels;
    ovra::test::AllocationCount allocations;
    ASSERT_EQ(decodeExact(file, pixels), c.expected);
    EXPECT_LE(allocations.bytes(), ovra::test::decodingMemoryBound(file.size()));
    EXPECT_EQ(pixels.argb.size(), size_t(pixels.width) * size_t(pixels.height));
    if (!c.reference.isEmpty()) {
        const Comparison comparison = compare(pixels, c.reference, toleranceFor(c.reference));
        EXPECT_EQ(comparison.count, 0) << comparison.first;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BmpSuite, testing::ValuesIn(suiteCases()), suiteCaseName);

// Every good file shows its reference; no file of the suite goes untested.
TEST(BmpSuiteFolders, EveryFileIsListed) {
    QStringList listed, present;
    for (const SuiteCase& c : suiteCases()) {
        EXPECT_TRUE(!c.file.startsWith("g/") || !c.reference.isEmpty()) << c.file.toStdString();
        listed << c.file;
    }
    for (const QString folder : {"g", "q", "b"})
        for (const QString& name : QDir(suitePath(folder)).entryList({"*.bmp"}, QDir::Files))
            present << folder + '/' + name;
    listed.sort();
    present.sort();
    EXPECT_EQ(present, listed);
}

// Files of one picture, through other headers, depths or compressions, decode to exactly the
// same pixels, which the 8-bit tolerance above could not show.
TEST(BmpSuiteFolders, FilesOfOnePictureDecodeAlike) {
    for (const auto& [reference, files] : picturesShown) {
        PixelBuffer first;
        ASSERT_EQ(decodeExact(suiteFile(files[0] + ".bmp"), first), BmpError::None);
        for (const QString& file : files) {
            PixelBuffer pixels;
            EXPECT_EQ(decodeExact(suiteFile(file + ".bmp"), pixels), BmpError::None);
            EXPECT_TRUE(pixels.argb == first.argb) << file.toStdString() << " differs";
        }
    }
    EXPECT_EQ(qsizetype(picturesShown.size()),
              QDir(suitePath("html")).entryList({"*.png"}, QDir::Files).size());
}

// The controller takes the bits from after the colour table, not from where the file header
// points, so this file does not show the picture its offset leads to.
TEST(BmpSuiteFolders, OffsetFieldIsNotFollowed) {
    PixelBuffer pixels;
    ASSERT_EQ(decodeExact(suiteFile("q/pal8offs.bmp"), pixels), BmpError::None);
    EXPECT_GT(compare(pixels, "pal8.png", toleranceFor("pal8.png")).count, 1000);
}

class BmpTruncation : public testing::TestWithParam<const char*> {};

// Every proper prefix of a file that decodes fails, whatever part the cut falls in.
TEST_P(BmpTruncation, EveryPrefixFails) {
    const QByteArray file = suiteFile(GetParam());
    PixelBuffer pixels;
    ASSERT_EQ(decodeExact(file, pixels), BmpError::None);
    for (qsizetype cut = 0; cut < file.size(); ++cut) {
        ASSERT_NE(decodeExact(file, pixels, cut), BmpError::None) << "cut at " << cut;
        ASSERT_TRUE(pixels.argb.empty()) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BmpTruncation,
                         testing::Values("g/pal1.bmp", "g/pal4rle.bmp", "g/pal8rle.bmp",
                                         "g/pal8os2.bmp", "g/pal8v5.bmp", "g/rgb16-565pal.bmp",
                                         "g/rgb24.bmp", "q/pal4rletrns.bmp", "q/pal8rletrns.bmp"),
                         [](const auto& info) { return ovra::test::caseName(info.param); });
