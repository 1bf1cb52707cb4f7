/*
 * Drives the command line tool in-process and checks its dump and pack commands against the reader
 * and writer the designer itself uses. runTool builds a CommandLineTool whose two output callbacks
 * append into a ToolRun, so a test reads the exit code, standard output and error text without
 * starting a process. Input files are built byte by byte with Bytes and written to a temporary
 * directory. They are dumped to JSON with a code page and packed back, and the packed file must
 * match what loading and saving the same bytes gives. Other cases check the dump's JSON text,
 * error messages that name the failing field, and the usage text: 0 for help, 1 for bad input, 2
 * for a wrong call.
 */
#include "CommandLineTool.h"
#include "Bytes.h"
#include "CodePage.h"
#include "ScreenSetFile.h"
#include "ScreenSetJson.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ovra;
using ovra::test::Bytes;

namespace {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun runTool(const QStringList& arguments) {
    // Both callbacks capture run by reference and append each chunk, so output written in several
    // pieces arrives joined in order.
    ToolRun run;
    CommandLineTool tool([&](const QByteArray& b) { run.out += b; },
                         [&](const QByteArray& b) { run.err += b; });
    run.exitCode = tool.run(arguments);
    return run;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty; a missing output file then compares as no
    // bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT_TRUE in a void helper returns only from this helper; the calling test goes on
    // running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What the designer writes after loading `bytes` and saving.
QByteArray loadAndSave(const QByteArray& bytes, const char* codePageName) {
    // Mirrors the designer's path: read the bytes in the given page, then write the model back
    // out. The result is the reference a dump followed by a pack must reproduce.
    const CodePage codePage(codePageName);
    ScreenSetData data;
    // An empty file is not read at all, so the writer writes the default data; the "empty file"
    // case expects pack to produce that too.
    if (!bytes.isEmpty()) {
        EXPECT_FALSE(ScreenSetReader(codePage).read(bytes, data));
    }
    return ScreenSetWriter::write(data.records, data.colours);
}

Bytes recordWithName(QByteArrayView name, qint32 kind) {
    // One hand-built control record with the given kind and, as the dump tests show, the given
    // text as its buttonName.
    Bytes record;
    record.i32(12).i32(kind).i32(0).shortString(name).shortString("s").shortString("b");
    record.i32(3).i32(4).shortString("t").i32(1).i32(2).i32(0x8453).i32(1).i32(0);
    // These trailing values come back in a dump as droGroup -7, locked true and rect [-5, 7,
    // 2147483647, -1], where 2147483647 is the largest qint32, so the rectangle keeps its
    // extremes.
    return record.shortString("%.2f").i16(-7).u16(2).i32(-5).i32(7).i32(2147483647).i32(-1);
}

struct RoundTripCase {
    const char* what;
    const char* codePage;
    QByteArray file;
};

QByteArray oddFile() {
    // A count of 3 followed by three records of different make: a fresh DRO, a named record with
    // kind 99 whose name holds quotes, a backslash and a tab, and a hand-written record.
    Bytes file;
    file.i32(3);
    ovra::test::appendFreshDro(file, 100, 60);
    file.raw(recordWithName("Start \"quoted\" \\ \t", 99));
    Bytes wide;
    wide.i32(-1).i32(7).i32(50).raw({0xFF, 0xFE, 0xFF, 2}).u16('O').u16('K');
    wide.shortString("None").shortString("None").i32(0).i32(1).shortString("");
    wide.i32(0).i32(0).i32(0).i32(0).i32(0).shortString("%+.4f").u16(0xFFFF).u16(0);
    wide.i32(0).i32(0).i32(70).i32(20);
    file.raw(wide);
    file.u32(0x12345678).u32(0xABCDEF).raw({1, 2}); // partial colour tail
    return file;
}

class ToolRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Dump, then pack, then compare with a load and save of the same bytes. toHex makes a failure show
// the differing bytes readably.
TEST_P(ToolRoundTrip, PackOfDumpEqualsLoadAndSave) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.set"));
    const QString json = dir.filePath(QStringLiteral("set.json"));
    const QString output = dir.filePath(QStringLiteral("out.set"));
    writeFile(input, GetParam().file);

    const QString codePage = QString::fromLatin1(GetParam().codePage);
    const ToolRun dumped = runTool({"dump", input, "--codepage", codePage});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    writeFile(json, dumped.out);
    const ToolRun packed = runTool({"pack", json, "-o", output}); // code page from the JSON
    ASSERT_EQ(packed.exitCode, 0) << packed.err.toStdString();

    // The output must match a load and save byte for byte, even for files with odd values or a
    // partial colour tail.
    EXPECT_EQ(contentsOf(output).toHex(), loadAndSave(GetParam().file, GetParam().codePage).toHex())
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ToolRoundTrip,
    testing::Values(RoundTripCase{"empty file", "windows-1252", {}},
                    RoundTripCase{"count only", "windows-1252", Bytes().i32(0)},
                    RoundTripCase{"odd values", "windows-1252", oddFile()},
                    RoundTripCase{"Chinese names", "GBK",
                                  Bytes().i32(1).raw(recordWithName("\xd4\xcb\xd0\xd0", 4))}),
    ovra::test::NameFromWhat());

TEST(Tool, DumpShowsColoursByNameAndControlsInFileOrder) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.set"));
    writeFile(input, oddFile());
    const ToolRun run = runTool({"dump", input, "--codepage", "windows-1252"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("{\n  \"codepage\": \"windows-1252\",\n  \"colours\": {\n"));
    // The colour text puts the top byte first, then the three low bytes from lowest to highest.
    // 0x12345678 holds the bytes 78 56 34 12, so it reads "#12785634"; 0xABCDEF has no top byte
    // and reads "#EFCDAB".
    EXPECT_TRUE(run.out.contains("\"screenBackground\": \"#12785634\""));
    EXPECT_TRUE(run.out.contains("\"droBackground\": \"#EFCDAB\""));
    // oddFile's colour tail stops partway, so this colour keeps its default value.
    EXPECT_TRUE(run.out.contains("\"droBackgroundSelected\": \"#E0FFE0\"")) << "default kept";
    EXPECT_TRUE(run.out.contains("\"buttonName\": \"Start \\\"quoted\\\" \\\\ \\u0009\""));
    EXPECT_TRUE(run.out.contains("\"droGroup\": -7, \"locked\": true, "
                                 "\"rect\": [-5, 7, 2147483647, -1]}"));
    // Controls are dumped in file order, so the DRO, which comes first in the file, appears before
    // the kind-99 record.
    EXPECT_LT(run.out.indexOf("\"kind\": 1,"), run.out.indexOf("\"kind\": 99,"));
}

TEST(Tool, ColourWithATopByteKeepsIt) {
    quint32 value = 0;
    EXPECT_EQ(ScreenSetJson::colourText(0x12345678), QStringLiteral("#12785634"));
    ASSERT_TRUE(ScreenSetJson::parseColourText(QStringLiteral("#12785634"), value));
    EXPECT_EQ(value, 0x12345678u);
    // A "0x" prefix is refused even though the rest is hexadecimal.
    EXPECT_FALSE(ScreenSetJson::parseColourText(QStringLiteral("#0x1234"), value));
}

struct BadInputCase {
    const char* what;
    QByteArray json;
    const char* expectedMessage;
};

class ToolBadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(ToolBadInput, PackFailsWithThePlaceAndLeavesNoFile) {
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("set.json"));
    const QString output = dir.filePath(QStringLiteral("out.set"));
    writeFile(json, GetParam().json);
    // Every case here fails while reading or encoding the JSON, so exit code 1 and the message
    // naming the failing place are both expected.
    const ToolRun run = runTool({"pack", json, "-o", output, "--codepage", "windows-1252"});
    EXPECT_EQ(run.exitCode, 1) << GetParam().what;
    EXPECT_TRUE(run.err.contains(GetParam().expectedMessage)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(output));
    // Only the input JSON may remain in the directory: a failed pack leaves neither the output nor
    // any temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolBadInput,
    testing::Values(BadInputCase{"not JSON", "{\"controls\": [", "offset"},
                    BadInputCase{"wrong type", "{\"controls\": [{\"kind\": \"DRO\"}]}",
                                 "controls[0].kind: expected a 32-bit integer"},
                    BadInputCase{"out of range", "{\"controls\": [{}, {\"oemCode\": 2147483648}]}",
                                 "controls[1].oemCode: expected a 32-bit integer"},
                    BadInputCase{"fraction", "{\"controls\": [{\"hotKeyCode\": 1.5}]}",
                                 "controls[0].hotKeyCode"},
                    BadInputCase{"bad rectangle", "{\"controls\": [{\"rect\": [1, 2, 3]}]}",
                                 "controls[0].rect: expected [left, top, right, bottom]"},
                    BadInputCase{"lock as number", "{\"controls\": [{\"locked\": 1}]}",
                                 "controls[0].locked: expected true or false"},
                    BadInputCase{"unknown field", "{\"controls\": [{\"buttonname\": \"x\"}]}",
                                 "controls[0].buttonname: unknown field"},
                    BadInputCase{"bad colour", "{\"colours\": {\"screenBackground\": \"grey\"}}",
                                 "colours.screenBackground"},
                    BadInputCase{"text outside the code page",
                                 "{\"controls\": [{\"labelText\": \"\\u4e2d\"}]}",
                                 "controls[0].labelText: the text cannot be written in code page"}),
    ovra::test::NameFromWhat());

TEST(Tool, DumpNamesTheControlAndFieldThatDoesNotDecode) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.set"));
    Bytes file;
    file.i32(2);
    ovra::test::appendFreshDro(file, 0, 0);
    // The fresh DRO is control 0, so the half character lands in control 1's buttonName, and the
    // error names exactly that place.
    file.raw(recordWithName("\xd6", 4)); // half of a GBK character
    writeFile(input, file);
    const ToolRun run = runTool({"dump", input, "--codepage", "GBK"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("controls[1].buttonName")) << run.err.toStdString();
    // Nothing is printed to standard output when the dump fails partway.
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(Tool, UnreadableAndMalformedFilesAreBadInput) {
    QTemporaryDir dir;
    const QString truncated = dir.filePath(QStringLiteral("cut.set"));
    // The count says 5 records but only two bytes follow, so the reader runs out of data.
    writeFile(truncated, Bytes().i32(5).raw({1, 2}));
    const ToolRun missing = runTool({"dump", dir.filePath(QStringLiteral("none.set"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("none.set"));
    const ToolRun cut = runTool({"dump", truncated});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.err.contains(QStringLiteral("意外的文件格式.").toUtf8()));
    // An unknown code page is bad input (exit 1), not a wrong call (exit 2).
    EXPECT_EQ(runTool({"dump", truncated, "--codepage", "nonsense"}).exitCode, 1);
}

struct CallCase {
    QStringList arguments;
    int exitCode;
};

class ToolCall : public testing::TestWithParam<CallCase> {};

TEST_P(ToolCall, WrongCallsPrintTheUsage) {
    const ToolRun run = runTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    // --help prints the usage to standard output and exits 0; a wrong call prints it to the error
    // output and exits 2.
    const QByteArray& shown = run.exitCode == 0 ? run.out : run.err;
    EXPECT_TRUE(shown.contains("Usage:")) << GetParam().arguments.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolCall,
                         testing::Values(CallCase{{"--help"}, 0}, CallCase{{}, 2},
                                         CallCase{{"dump"}, 2}, CallCase{{"frob", "x"}, 2},
                                         CallCase{{"pack", "x.json"}, 2},
                                         CallCase{{"dump", "x", "--bogus"}, 2},
                                         CallCase{{"dump", "x", "--codepage"}, 2}));

} // namespace
