// A set's texts are bytes in a Windows code page: the designer shows them in the page the set
// uses and never stores a character that page cannot hold.
#include "ButtonSettingsDialog.h"
#include "CaseName.h"
#include "CodePageMenu.h"
#include "DesignScene.h"
#include "DroSettingsDialog.h"
#include "FrameFixture.h"
#include "LabelSettingsDialog.h"
#include "ScreenSetWriter.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::pressOk;

namespace {

// Labels in GBK: 主轴转速, 进给速度, 程序运行, 急停按钮, 冷却液开.
const QByteArray chineseLabels =
    "\xd6\xf7\xd6\xe1\xd7\xaa\xcb\xd9|\xbd\xf8\xb8\xf8\xcb\xd9\xb6\xc8|"
    "\xb3\xcc\xd0\xf2\xd4\xcb\xd0\xd0|\xbc\xb1\xcd\xa3\xb0\xb4\xc5\xa5|"
    "\xc0\xe4\xc8\xb4\xd2\xba\xbf\xaa";

} // namespace

// Builds sets on disk and inspects what the window makes of them. The fixture's own frame always
// opens sets in windows-1252, whatever the bytes hold: the menu test finds that page checked, and
// the guess test expects it even for GBK bytes.
class CodePages : public FrameFixture {
protected:
    // A set of labels whose texts are the given bytes, written without any conversion.
    QString labelSet(const QString& name, const QByteArrayList& texts) {
        ControlList records;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            auto record = makeRecord();
            record->kind = 7;
            record->screenNumber = 1;
            // The bytes go into the record unconverted, so the file holds exactly these bytes
            // whatever page is later used to read them.
            record->labelText = texts[i];
            // Each label is 30 units below the one before. For example, i = 1 gives [10, 40, 200,
            // 60], and the fifth label (i = 4) ends at 150, inside the 160-high area that surface
            // draws.
            record->rect = Rect{10, 10 + 30 * qint32(i), 200, 30 + 30 * qint32(i)};
            records.push_back(std::move(record));
        }
        const QString path = dir.filePath(name);
        // save reports success with a false result, so a set that cannot be written fails the test
        // here.
        EXPECT_FALSE(ScreenSetFile::save(path, records, ScreenColours()));
        return path;
    }
    // Takes the bytes a save would write straight from the model, without touching the disk, so
    // texts are compared as bytes and not as decoded characters.
    QByteArray savedBytes(MainWindow& window) {
        return ScreenSetWriter::write(window.screenSetDocument().controls(),
                                      window.screenSetDocument().colours());
    }
    // Draws only the top-left 220 by 160 of the scene. That covers every label labelSet places, so
    // two pages that decode differently give different images.
    QImage surface(MainWindow& window) {
        return window.view().designScene().renderArea(QSize(220, 160));
    }
    // An empty code page means no override, so the window chooses the page itself: one it
    // remembered for the file, or one guessed from the bytes.
    std::unique_ptr<MainWindow> frameWithoutOverride() {
        return std::make_unique<MainWindow>(settings, dialogs, recent, QByteArray());
    }
};

struct RefusedText {
    const char* what;
    const char* json;
    QPoint at;
    // Fills one field of the settings dialog with text that windows-1252 cannot hold.
    std::function<void(QDialog&)> type;
};

class CodePagesRefuse : public CodePages, public testing::WithParamInterface<RefusedText> {};

TEST_P(CodePagesRefuse, OkIsRefusedNamingTheCharactersAndThePage) {
    const RefusedText& c = GetParam();
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("set"), c.json)));
    const QByteArray before = savedBytes(frame);
    int firstOk = -1;
    // pressOk's result is kept to show that OK did not accept the dialog. reject() then closes the
    // dialog, so the double click returns and the test can go on.
    dialogs.dialogHandlers.push_back([&](QDialog& dialog) {
        c.type(dialog);
        firstOk = pressOk(dialog);
        dialog.reject();
        return int(QDialog::Rejected);
    });
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, c.at);
    EXPECT_EQ(firstOk, int(QDialog::Rejected)) << "the dialog stays open";
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Each refused character is listed once, in order, separated by spaces. "主轴转速主轴" gives four
    // characters, and "é 主轴转速" gives the same four, because é and the space fit in windows-1252.
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("代码页 windows-1252 无法保存这些字符: 主 轴 转 速\n"
                             "请改用其他文字或选择其他编码."));
    // A refused OK leaves the set byte for byte as it was and unmodified.
    EXPECT_EQ(savedBytes(frame), before);
    EXPECT_FALSE(doc().isModified());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CodePagesRefuse,
    testing::Values(
        RefusedText{"LabelText",
                    R"({"controls": [{"kind": 7, "screenNumber": 1, "rect": [0, 0, 100, 20]}]})",
                    {50, 10},
                    [](QDialog& d) {
                        dynamic_cast<LabelSettingsDialog&>(d).textEdit()->setText(
                            QStringLiteral("主轴转速主轴"));
                    }},
        RefusedText{"ButtonName",
                    R"({"controls": [{"kind": 4, "screenNumber": 1, "rect": [0, 0, 100, 20]}]})",
                    {50, 10},
                    [](QDialog& d) {
                        dynamic_cast<ButtonSettingsDialog&>(d).buttonNameEdit()->setText(
                            QStringLiteral("é 主轴转速"));
                    }},
        RefusedText{"DroFormat",
                    R"({"controls": [{"kind": 1, "screenNumber": 1, "rect": [0, 0, 200, 40]}]})",
                    {50, 10},
                    [](QDialog& d) {
                        dynamic_cast<DroSettingsDialog&>(d).formatEdit()->setText(
                            QStringLiteral("%.1f 主轴转速"));
                    }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CodePages, AnUnchangedTextThatDoesNotDecodeKeepsItsBytes) {
    // 0x81 has no character in windows-1252: the label shows a replacement but saves as it was.
    const QString path = labelSet(QStringLiteral("odd.set"), {QByteArray("A\x81", 2)});
    ASSERT_TRUE(doc().openDocument(path));
    dialogs.dialogHandlers.push_back([](QDialog& dialog) { return pressOk(dialog); });
    // (50, 20) lies inside the label's rectangle [10, 10, 200, 30]. Pressing OK with the text
    // untouched must keep the undecodable byte and not store the replacement character.
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(controls().at(0).labelText, QByteArray("A\x81", 2));
}

TEST_F(CodePages, TheMenuListsTheWindowsPagesAndTheStatusBarShowsTheCurrentOne) {
    QStringList captions;
    QStringList checked;
    for (QAction* action : frame.codePageMenu().actions()) {
        captions << action->text();
        if (action->isChecked())
            checked << action->text();
    }
    // The menu lists the Windows pages in this fixed order. The caption is the page name followed
    // by its number in brackets.
    EXPECT_EQ(captions,
              (QStringList{"GBK (936)", "Big5 (950)", "Shift_JIS (932)", "windows-949 (949)",
                           "windows-1250 (1250)", "windows-1251 (1251)", "windows-1252 (1252)",
                           "windows-1253 (1253)", "windows-1254 (1254)", "windows-1255 (1255)",
                           "windows-1256 (1256)", "windows-1257 (1257)", "windows-1258 (1258)"}));
    EXPECT_EQ(checked, QStringList{"windows-1252 (1252)"});
    QStringList status;
    for (QLabel* label : frame.statusBar()->findChildren<QLabel*>())
        status << label->text();
    EXPECT_TRUE(status.contains(QStringLiteral("windows-1252 (1252)")));
}

TEST_F(CodePages, ChoosingAPageRedrawsTheTextsKeepsTheBytesAndIsRemembered) {
    const QString path = labelSet(QStringLiteral("gbk.set"), chineseLabels.split('|'));
    ASSERT_TRUE(doc().openDocument(path));
    const QByteArray bytes = savedBytes(frame);
    const QImage asLatin = surface(frame);

    // Switching the page changes only how the stored bytes are read: the bytes and the modified
    // flag stay as they were, yet the surface draws differently.
    frame.codePageMenu().actionFor("GBK")->trigger();
    EXPECT_EQ(frame.screenSet().codePage.name(), "GBK");
    EXPECT_TRUE(frame.codePageMenu().actionFor("GBK")->isChecked());
    EXPECT_EQ(savedBytes(frame), bytes);
    EXPECT_FALSE(doc().isModified()) << "nothing in the file changed";
    const QImage asChinese = surface(frame);
    EXPECT_NE(asChinese, asLatin);

    // Another window reads the same file in the remembered page and draws it the same way.
    auto later = frameWithoutOverride();
    later->resize(1280, 900);
    ASSERT_TRUE(later->document().openDocument(path));
    EXPECT_EQ(later->screenSet().codePage.name(), "GBK");
    EXPECT_EQ(surface(*later), asChinese);
}

struct GuessCase {
    const char* what;
    QByteArray texts; // separated by '|'
    const char* expected;
};

class CodePagesGuess : public CodePages, public testing::WithParamInterface<GuessCase> {};

// A window without an override guesses a page from the label bytes. The fixture frame then opens
// the same file and keeps its override.
TEST_P(CodePagesGuess, FirstOpenGuessesFromTheSetsOwnBytes) {
    const QString path = labelSet(QStringLiteral("guess.set"), GetParam().texts.split('|'));
    auto window = frameWithoutOverride();
    ASSERT_TRUE(window->document().openDocument(path));
    EXPECT_EQ(window->screenSet().codePage.name(), GetParam().expected);
    ASSERT_TRUE(doc().openDocument(path));
    EXPECT_EQ(frame.screenSet().codePage.name(), "windows-1252") << "--codepage overrides";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePagesGuess,
    testing::Values(GuessCase{"ChineseLabels", chineseLabels, "GBK"},
                    GuessCase{"PlainAscii", "Spindle|Feed|Cycle Start", "windows-1252"},
                    GuessCase{"UnsureBytes", QByteArray("\x81\x8d\x8f", 3), "windows-1252"}),
    [](const auto& info) { return std::string(info.param.what); });
