/*
 * Tests the command-line tool end to end through runTool, which runs it and returns its exit code
 * and both output streams. The file-level tests build screen-set files byte by byte with Bytes. A
 * dump followed by a pack must write exactly what ScreenSetReader followed by ScreenSetWriter
 * write, which loadAndSave computes as the expected result. Other tests pin the JSON form, the
 * error messages for bad JSON, the usage and help texts, and the refusal of pipes, devices and
 * folders. They also cover output that cannot be written, including a direct CommandLineTool
 * instance and the real binary writing to /dev/full.
 */
#include "CommandLineTool.h"
#include "Bytes.h"
#include "CodePage.h"
#include "ScreenSetFile.h"
#include "ScreenSetJson.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"
#include "TestFiles.h"
#include "ToolCommands.h"
#include "ToolRun.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <iterator>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace ovra;
using ovra::test::Bytes;
using ovra::test::contentsOf;

namespace {
// Argument-dependent lookup looks only here: this lets gtest print the cases below by name.
using ::PrintTo;

using ovra::test::runTool;
using ovra::test::ToolRun;

// ASSERT_TRUE may only be used in a function returning void, which is why this wrapper exists
// instead of returning the write result.
void writeOrFail(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(ovra::test::writeFile(path, bytes));
}

// What the designer writes after loading `bytes` and saving.
QByteArray loadAndSave(const QByteArray& bytes, const char* codePageName) {
    const CodePage codePage(codePageName);
    ScreenSetData data;
    if (!bytes.isEmpty()) {
        EXPECT_FALSE(ScreenSetReader(codePage).read(bytes, data));
    }
    return ScreenSetWriter::write(data.records, data.colours);
}

// Field order matches the rest of this file. The dump test expects the values -7, 2, -5, 7,
// 2147483647 and -1 to read back as droGroup -7, locked true and rect [-5, 7, 2147483647, -1], and
// the name to appear as buttonName. "s" dumps as scriptText.
Bytes recordWithName(QByteArrayView name, qint32 kind) {
    Bytes record;
    record.i32(12).i32(kind).i32(0).shortString(name).shortString("s").shortString("b");
    record.i32(3).i32(4).shortString("t").i32(1).i32(2).i32(0x8453).i32(1).i32(0);
    // The rectangle uses the int32 maximum and negative values so that dump and pack must keep the
    // full signed range.
    return record.shortString("%.2f").i16(-7).u16(2).i32(-5).i32(7).i32(2147483647).i32(-1);
}

// `what` labels the case in the test name via NameFromWhat and in failure messages; `codePage`
// goes to both the dump and loadAndSave.
struct RoundTripCase {
    const char* what;
    const char* codePage;
    QByteArray file;
};

// The count is 3: a fresh DRO, a record kind 99 whose name needs JSON escaping, and a hand-built
// third record with unusual field values. Colours follow the records.
QByteArray oddFile() {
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
    // The dump test expects 0x12345678 as screenBackground "#12785634" and 0xABCDEF as
    // droBackground "#EFCDAB". The two trailing bytes are too few for a third colour, so
    // droBackgroundSelected keeps its default.
    file.u32(0x12345678).u32(0xABCDEF).raw({1, 2}); // partial colour tail
    return file;
}

// Every byte windows-1252 leaves undefined, one name each, and all of them in a label.
QByteArray undefinedIn1252() {
    Bytes file;
    const char undefined[] = {'\x81', '\x8d', '\x8f', '\x90', '\x9d'};
    // The count comes from the array, so it stays 5 if bytes are added or removed.
    file.i32(std::size(undefined));
    for (const char byte : undefined)
        file.raw(recordWithName(QByteArray("x") + byte + "y", 4));
    return file;
}

// Two records whose droGroup sits exactly at the int16 limits -32768 and 32767. The bad-input
// cases reject 32768 and -32769 just outside them.
QByteArray droGroupEdges() {
    Bytes file;
    file.i32(2);
    for (const qint16 group : {qint16(-32768), qint16(32767)}) {
        Bytes record;
        record.i32(12).i32(2).i32(1).shortString("n").shortString("s").shortString("b");
        record.i32(0).i32(1).shortString("t").i32(0).i32(0).i32(0).i32(0).i32(0);
        file.raw(record.shortString("%.2f").i16(group).u16(0).i32(0).i32(0).i32(9).i32(9));
    }
    return file;
}

// Parameterised over RoundTripCase; each value runs the dump-then-pack round trip below.
class ToolRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The expected bytes are the designer's load-and-save output, not the input file. Saving may drop
// or default things, such as the partial colour tail, and the tool must match that.
TEST_P(ToolRoundTrip, PackOfDumpEqualsLoadAndSave) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.set"));
    const QString json = dir.filePath(QStringLiteral("set.json"));
    const QString output = dir.filePath(QStringLiteral("out.set"));
    // The input file is written to a temporary folder, and QTemporaryDir removes it when the test
    // ends.
    writeOrFail(input, GetParam().file);

    const QString codePage = QString::fromLatin1(GetParam().codePage);
    const ToolRun dumped = runTool({"dump", input, "--codepage", codePage});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    // The dump's standard output becomes the pack input unchanged, so anything dump writes must be
    // acceptable to pack.
    writeOrFail(json, dumped.out);
    const ToolRun packed = runTool({"pack", json, "-o", output}); // code page from the JSON
    ASSERT_EQ(packed.exitCode, 0) << packed.err.toStdString();

    // Both sides are compared as hex so that a mismatch prints readable bytes.
    EXPECT_EQ(contentsOf(output).toHex(), loadAndSave(GetParam().file, GetParam().codePage).toHex())
        << GetParam().what;
}

// The cases cover an empty file, where loadAndSave skips the reader, a count of zero, and two GBK
// names. One GBK name ends in a lone lead byte and must survive as raw bytes. The remaining cases
// are the windows-1252 undefined bytes and the int16 limits of the DRO group.
INSTANTIATE_TEST_SUITE_P(
    Files, ToolRoundTrip,
    testing::Values(RoundTripCase{"empty file", "windows-1252", {}},
                    RoundTripCase{"count only", "windows-1252", Bytes().i32(0)},
                    RoundTripCase{"odd values", "windows-1252", oddFile()},
                    RoundTripCase{"Chinese names", "GBK",
                                  Bytes().i32(1).raw(recordWithName("\xd4\xcb\xd0\xd0", 4))},
                    RoundTripCase{"lone GBK lead byte", "GBK",
                                  Bytes().i32(1).raw(recordWithName("\xd4\xcb\xd6", 4))},
                    RoundTripCase{"bytes windows-1252 leaves undefined", "windows-1252",
                                  undefinedIn1252()},
                    RoundTripCase{"edges of the DRO group", "windows-1252", droGroupEdges()}),
    ovra::test::NameFromWhat());

// Runs only dump and checks the exact JSON text for colours, escaping, the last fields of a record
// and the order of controls.
TEST(Tool, DumpShowsColoursByNameAndControlsInFileOrder) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.set"));
    writeOrFail(input, oddFile());
    const ToolRun run = runTool({"dump", input, "--codepage", "windows-1252"});
    ASSERT_EQ(run.exitCode, 0);
    // The JSON starts with the code page and then the colours object, in this exact two-space
    // indented layout.
    EXPECT_TRUE(run.out.startsWith("{\n  \"codepage\": \"windows-1252\",\n  \"colours\": {\n"));
    EXPECT_TRUE(run.out.contains("\"screenBackground\": \"#12785634\""));
    EXPECT_TRUE(run.out.contains("\"droBackground\": \"#EFCDAB\""));
    EXPECT_TRUE(run.out.contains("\"droBackgroundSelected\": \"#E0FFE0\"")) << "default kept";
    EXPECT_TRUE(run.out.contains("\"buttonName\": \"Start \\\"quoted\\\" \\\\ \\u0009\""));
    EXPECT_TRUE(run.out.contains("\"droGroup\": -7, \"locked\": true, "
                                 "\"rect\": [-5, 7, 2147483647, -1]}"));
    // The record with kind 1 was written before the one with kind 99, so its text must come first.
    EXPECT_LT(run.out.indexOf("\"kind\": 1,"), run.out.indexOf("\"kind\": 99,"));
}

// The low three bytes are written lowest first, as 0xABCDEF becomes #EFCDAB. A non-zero top byte
// is kept in front, so 0x12345678 becomes #12785634, and parsing it gives the same value back.
TEST(Tool, ColourWithATopByteKeepsIt) {
    quint32 value = 0;
    EXPECT_EQ(ScreenSetJson::colourText(0x12345678), QStringLiteral("#12785634"));
    ASSERT_TRUE(ScreenSetJson::parseColourText(QStringLiteral("#12785634"), value));
    EXPECT_EQ(value, 0x12345678u);
    // A "0x" prefix after "#" is refused rather than read as hex.
    EXPECT_FALSE(ScreenSetJson::parseColourText(QStringLiteral("#0x1234"), value));
}

// expectedMessage only has to appear somewhere in standard error, so a case may give just the
// path, such as "colours.screenBackground".
struct BadInputCase {
    const char* what;
    QByteArray json;
    const char* expectedMessage;
};

class ToolBadInput : public testing::TestWithParam<BadInputCase> {};

// A failed pack exits 1, names the JSON path of the fault, and leaves only set.json in the folder,
// so no partial or temporary output file remains.
TEST_P(ToolBadInput, PackFailsWithThePlaceAndLeavesNoFile) {
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("set.json"));
    const QString output = dir.filePath(QStringLiteral("out.set"));
    writeOrFail(json, GetParam().json);
    // --codepage fixes windows-1252 even where the JSON names another page.
    const ToolRun run = runTool({"pack", json, "-o", output, "--codepage", "windows-1252"});
    EXPECT_EQ(run.exitCode, 1) << GetParam().what;
    EXPECT_TRUE(run.err.contains(GetParam().expectedMessage)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolBadInput,
    testing::Values(
        BadInputCase{"not JSON", "{\"controls\": [", "offset"},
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
        BadInputCase{"DRO group above 16 bits", "{\"controls\": [{\"droGroup\": 70000}]}",
                     "controls[0].droGroup: expected an integer from -32768 to 32767"},
        BadInputCase{"DRO group just above", "{\"controls\": [{}, {\"droGroup\": 32768}]}",
                     "controls[1].droGroup: expected an integer from -32768 to 32767"},
        BadInputCase{"DRO group just below", "{\"controls\": [{\"droGroup\": -32769}]}",
                     "controls[0].droGroup: expected an integer from -32768 to 32767"},
        BadInputCase{"key twice in a control",
                     "{\"controls\": [{}, {\"kind\": 1, \"rect\": [0,0,1,1], "
                     "\"kind\": 2}]}",
                     "controls[1].kind: the key is given twice"},
        BadInputCase{"key twice at the top",
                     "{\"controls\": [], \"codepage\": \"GBK\", \"controls\": []}",
                     "controls: the key is given twice"},
        BadInputCase{"colour twice",
                     "{\"colours\": {\"screenBackground\": \"#000000\", "
                     "\"screenBackground\": \"#FFFFFF\"}}",
                     "colours.screenBackground: the key is given twice"},
        BadInputCase{"key twice once escaped",
                     "{\"controls\": [{\"labelText\": \"a\", \"label\\u0054ext\": "
                     "\"b\"}]}",
                     "controls[0].labelText: the key is given twice"},
        BadInputCase{"key twice after a byte-order mark",
                     "\xEF\xBB\xBF{\"controls\": [{\"kind\": 4, \"scriptText\": \"G0 X0\", "
                     "\"rect\": [0, 0, 60, 20], \"scriptText\": \"M3 S24000\"}]}",
                     "controls[0].scriptText: the key is given twice"},
        BadInputCase{"bytes with odd hex",
                     "{\"controls\": [{\"labelText\": {\"bytes\": \"abc\"}}]}",
                     "controls[0].labelText: expected a string or {\"bytes\""},
        BadInputCase{"bytes not hex", "{\"controls\": [{\"labelText\": {\"bytes\": \"zz\"}}]}",
                     "controls[0].labelText: expected a string or {\"bytes\""},
        BadInputCase{"bytes with more keys",
                     "{\"controls\": [{\"labelText\": {\"bytes\": \"41\", \"x\": 1}}]}",
                     "controls[0].labelText: expected a string or {\"bytes\""},
        BadInputCase{"text over the limit",
                     "{\"controls\": [{}, {\"scriptText\": \"" + QByteArray(65537, 'G') + "\"}]}",
                     "controls[1].scriptText: the text is longer than 65536 bytes"},
        BadInputCase{"text outside the code page", "{\"controls\": [{\"labelText\": \"\\u4e2d\"}]}",
                     "controls[0].labelText: the text cannot be written in code page"}),
    ovra::test::NameFromWhat());

// The file holds a fresh DRO and a record whose name is a single GBK lead byte with nothing after
// it.
TEST(Tool, TextThatDoesNotDecodeIsDumpedAsItsBytes) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.set"));
    Bytes file;
    file.i32(2);
    ovra::test::appendFreshDro(file, 0, 0);
    file.raw(recordWithName("\xd6", 4)); // half of a GBK character
    writeOrFail(input, file);
    const ToolRun run = runTool({"dump", input, "--codepage", "GBK"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A text that fails to decode in the given page is dumped as {"bytes": hex} with lower-case
    // digits, so pack can restore it exactly.
    EXPECT_TRUE(run.out.contains("\"buttonName\": {\"bytes\": \"d6\"}")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\"scriptText\": \"s\"")) << "decodable texts stay strings";
}

// windows-1252 gives its undefined bytes as C1 controls; escaped, a reviewer sees them.
TEST(Tool, ControlCharactersAreEscapedInDump) {
    const CodePage codePage("windows-1252");
    ScreenSetData data;
    data.records.push_back(makeRecord());
    // The explicit length of 6 keeps every byte. The bytes are 0x81 and 0x9D, which are undefined
    // in windows-1252, the control 0x1F, DEL 0x7F and 0xE9.
    data.records[0]->labelText = QByteArray("a\x81\x9d\x1f\x7f\xe9", 6);
    const QByteArray json = ScreenSetJson::dump(data, codePage);
    EXPECT_TRUE(json.contains("\"labelText\": \"a\\u0081\\u009d\\u001f\x7f\xc3\xa9\""))
        << json.toStdString();
    ScreenSetData back;
    // Packing the dump with the same page must give back the original six bytes.
    ASSERT_TRUE(ScreenSetJson::pack(json, codePage, back).ok);
    EXPECT_EQ(back.records[0]->labelText, data.records[0]->labelText);
}

// The hex "4142FF" packs to the bytes 0x41, 0x42 and 0xFF, that is "AB\xff", with upper-case
// digits accepted. The bytes form is used even though a plain string could hold them.
TEST(Tool, BytesFormPacksEvenWhereAStringWouldDo) {
    const CodePage codePage("windows-1252");
    ScreenSetData data;
    ASSERT_TRUE(
        ScreenSetJson::pack(R"({"controls": [{"labelText": {"bytes": "4142FF"}}]})", codePage, data)
            .ok);
    ASSERT_EQ(data.records.size(), 1u);
    EXPECT_EQ(data.records[0]->labelText, QByteArray("AB\xff"));
}

// The three bytes EF BB BF before the object are a UTF-8 byte-order mark; pack must ignore them
// and still find one control.
TEST(Tool, ByteOrderMarkIsSkippedAsTheParserSkipsIt) {
    const CodePage codePage("windows-1252");
    ScreenSetData data;
    const auto result =
        ScreenSetJson::pack("\xEF\xBB\xBF{\"controls\": [{\"labelText\": \"x\"}]}", codePage, data);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(data.records.size(), 1u);
    EXPECT_EQ(data.records[0]->labelText, "x");
}

// A missing file and a file claiming five records in two bytes are both bad input with exit 1, not
// a usage error. The first message names the file and the second is the reader's own message. An
// unknown code page also exits 1.
TEST(Tool, UnreadableAndMalformedFilesAreBadInput) {
    QTemporaryDir dir;
    const QString truncated = dir.filePath(QStringLiteral("cut.set"));
    writeOrFail(truncated, Bytes().i32(5).raw({1, 2}));
    const ToolRun missing = runTool({"dump", dir.filePath(QStringLiteral("none.set"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("none.set"));
    const ToolRun cut = runTool({"dump", truncated});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.err.contains(QStringLiteral("意外的文件格式.").toUtf8()));
    EXPECT_EQ(runTool({"dump", truncated, "--codepage", "nonsense"}).exitCode, 1);
}

// Where `says` is left empty, contains("") always holds, so those cases check only the exit code
// and the usage text.
struct CallCase {
    QStringList arguments;
    int exitCode;
    const char* says = ""; // part of what the tool says is wrong
};

// gtest finds this through the `using ::PrintTo` above and names each case by its arguments and
// expected exit code.
void PrintTo(const CallCase& c, std::ostream* out) {
    *out << c.arguments.join(QLatin1Char(' ')).toStdString() << " exits " << c.exitCode;
}

class ToolCall : public testing::TestWithParam<CallCase> {};

TEST_P(ToolCall, WrongCallsPrintTheUsage) {
    const ToolRun run = runTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    // Usage goes to standard output when the call succeeds (exit 0) and to standard error
    // otherwise.
    const QByteArray& shown = run.exitCode == 0 ? run.out : run.err;
    EXPECT_TRUE(shown.contains("Usage:")) << GetParam().arguments.join(' ').toStdString();
    EXPECT_TRUE(shown.contains(GetParam().says)) << shown.toStdString();
}

// Wrong calls exit 2 and help exits 0. An empty value such as "--codepage=" counts as missing, and
// options are checked per command, including for help.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolCall,
    testing::Values(
        CallCase{{"--help"}, 0}, CallCase{{}, 2}, CallCase{{"dump"}, 2},
        CallCase{{"frob", "x"}, 2, "unknown command frob"},
        CallCase{{"pack", "x.json"}, 2, "pack needs -o"}, CallCase{{"dump", "x", "--bogus"}, 2},
        CallCase{{"dump", "x", "--codepage"}, 2, "option --codepage needs a value"},
        CallCase{{"dump", "x", "--screen", "3"}, 2, "dump does not take --screen"},
        CallCase{{"dump", "x", "-o", "y"}, 2, "dump does not take -o"},
        CallCase{{"dump", "x", "--codepage", "GBK", "--codepage", "GBK"},
                 2,
                 "option --codepage is given twice"},
        CallCase{{"pack", "x", "-o", "a", "-o", "b"}, 2, "option -o is given twice"},
        CallCase{{"pack", "x", "-o", "a", "--size", "9x9"}, 2, "pack does not take --size"},
        CallCase{{"pack", "x", "-o", "a", "--screen", "1"}, 2, "pack does not take --screen"},
        CallCase{{"render", "x", "--screen", "1"}, 2, "render needs -o"},
        CallCase{{"render", "x", "-o", "a"}, 2, "render needs --screen"},
        CallCase{{"pack", "x", "-o", "a", "--verbose"}, 2, "unknown option --verbose"},
        CallCase{{"dump", "x", "-q"}, 2, "unknown option -q"},
        CallCase{{"dump", "x", "--codepage="}, 2, "option --codepage needs a value"},
        CallCase{{"help"}, 0, "ovra3screen-tool help COMMAND"},
        CallCase{{"help", "dump"}, 0, "Usage: ovra3screen-tool dump FILE"},
        CallCase{{"help", "render"}, 0, "--size WxH"},
        CallCase{{"pack", "--help"}, 0, "Usage: ovra3screen-tool pack JSON -o FILE"},
        CallCase{{"help", "frob"}, 2, "unknown command frob"},
        CallCase{{"help", "dump", "pack"}, 2, "help takes one command"},
        CallCase{{"help", "dump", "-o", "x"}, 2, "help does not take -o"}));

// Each command's help names every option that command takes, and the overview every command.
TEST(Tool, HelpOfEachCommandNamesItsOptions) {
    // For each command in ToolCommands::all(), every option listed in `takes` must appear followed
    // by a space. The --help overview must name the command after "ovra3screen-tool ".
    const ToolRun overview = runTool({"--help"});
    for (const ToolCommand& command : ToolCommands::all()) {
        const ToolRun run = runTool({"help", QLatin1String(command.name)});
        ASSERT_EQ(run.exitCode, 0) << command.name;
        for (const QString& option : command.takes)
            EXPECT_TRUE(run.out.contains(option.toUtf8() + ' '))
                << command.name << ' ' << option.toStdString();
        EXPECT_TRUE(overview.out.contains(QByteArray("ovra3screen-tool ") + command.name + ' '));
        // Help for a command writes nothing to standard error.
        EXPECT_TRUE(run.err.isEmpty());
    }
}

TEST(Tool, VersionIsTheProjectVersion) {
    const ToolRun run = runTool({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // OVRA_PROJECT_VERSION is joined to the literal at compile time, so the output must be exactly
    // one line with that version.
    EXPECT_EQ(run.out, QByteArray("ovra3screen-tool " OVRA_PROJECT_VERSION "\n"));
}

// Neither a named pipe nor an endless device may block the tool or make it read forever.
TEST(Tool, InputThatIsNoRegularFileIsRefused) {
    // Three inputs are tried with both dump and pack: a named pipe that has no writer, /dev/zero
    // and a folder. Each must be refused with exit 1, a message and no output.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0600), 0);
    const QString output = dir.filePath(QStringLiteral("out.set"));
    for (const QString& input : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        for (const QStringList& call :
             {QStringList{"dump", input}, {"pack", input, "-o", output}}) {
            const ToolRun run = runTool(call);
            EXPECT_EQ(run.exitCode, 1) << call.join(' ').toStdString();
            EXPECT_TRUE(run.err.contains(input.toUtf8() + ": not a regular file"))
                << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
    // None of the failed packs may have created the output file.
    EXPECT_FALSE(QFile::exists(output));
}

// The outputs tried are a pipe, a folder and, if mknod is allowed, a character device. None may be
// turned into a regular file.
TEST(Tool, PackNeverReplacesADevicePipeOrFolder) {
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("set.json"));
    writeOrFail(json, "{}");
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString device = dir.filePath(QStringLiteral("full"));
    const bool madeDevice =
        ::mknod(QFile::encodeName(device), S_IFCHR | 0600, makedev(1, 7)) == 0; // like /dev/full
    QStringList outputs{fifo, folder};
    if (madeDevice)
        outputs << device;
    for (const QString& output : outputs) {
        const ToolRun run = runTool({"pack", json, "-o", output});
        EXPECT_EQ(run.exitCode, 1) << output.toStdString();
        EXPECT_TRUE(run.err.contains(output.toUtf8() + ": cannot write: not a regular file"))
            << run.err.toStdString();
        EXPECT_FALSE(QFileInfo(output).isFile()) << output.toStdString() << " was replaced";
    }
    // The folder must still exist as a folder after the failed pack.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The skip comes last, so the pipe and folder checks still count where the device could not be
    // made.
    if (!madeDevice)
        GTEST_SKIP() << "mknod is not permitted here; the device case was left out";
}

// Packing "{}" through a symbolic link must keep the link and write the content to its target.
// That content is what the writer gives for an empty control list and default colours.
TEST(Tool, PackThroughALinkReplacesItsTarget) {
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("set.json"));
    writeOrFail(json, "{}");
    const QString target = dir.filePath(QStringLiteral("real.set"));
    const QString link = dir.filePath(QStringLiteral("link.set"));
    writeOrFail(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(runTool({"pack", json, "-o", link}).exitCode, 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(target), ScreenSetWriter::write(ControlList{}, ScreenColours()));
}

TEST(Tool, DumpOfAProtectedSetSaysThePasswordProtectsNothing) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.set"));
    Bytes file;
    file.i32(1);
    Bytes record;
    record.i32(12).i32(4).i32(3).shortString("eqbn").shortString("Secret").shortString("b");
    record.i32(0).i32(1).shortString("t").i32(0).i32(0).i32(0).i32(0).i32(0);
    file.raw(record.shortString("%.2f").i16(0).u16(0).i32(0).i32(0).i32(9).i32(9));
    writeOrFail(input, file);
    const ToolRun run = runTool({"dump", input, "--codepage", "windows-1252"});
    EXPECT_EQ(run.exitCode, 0);
    // Exactly one line on standard error, a warning that mentions plain text, while the dump still
    // shows the script text "Secret".
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("stored in plain text")) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("\"scriptText\": \"Secret\""));

    // The second file, built with recordWithName, must produce no warning at all.
    writeOrFail(input, Bytes().i32(1).raw(recordWithName("open", 4)));
    EXPECT_TRUE(runTool({"dump", input, "--codepage", "windows-1252"}).err.isEmpty());
}

TEST(Tool, DumpFailsWhenStandardOutputTakesNothing) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.set"));
    writeOrFail(input, oddFile());
    // The first callback refuses every write, so a dump that cannot deliver its JSON must return
    // BadInput rather than success.
    CommandLineTool tool([](const QByteArray&) { return false; },
                         [](const QByteArray&) { return true; });
    EXPECT_EQ(tool.run({"dump", input}), CommandLineTool::BadInput);
}

// The real program with its standard output on a full device: nothing may pass for success.
TEST(Tool, DumpToAFullDiskExitsWithTheReason) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.set"));
    writeOrFail(input, oddFile());
    QProcess tool;
    tool.setStandardOutputFile(QStringLiteral("/dev/full"));
    tool.start(QStringLiteral(OVRA_TOOL_BINARY), {"dump", input, "--codepage", "windows-1252"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 1);
    const QByteArray err = tool.readAllStandardError();
    EXPECT_TRUE(err.contains("cannot write to standard output: No space left on device"))
        << err.toStdString();
}

} // namespace
