// 文件 > 导入屏幕…: screens of another set come into the open one as one undo step, with their
// images and their texts in this set's code page, and bad input changes nothing.
#include "FrameFixture.h"
#include "ImportScreensDialog.h"
#include "PasswordDialog.h"
#include "TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>

using namespace ovra;
using namespace ovra::test;

namespace {

// Two labels on screen 1, a button on screen 2; screen 3 holds nothing.
const QByteArray otherSet = R"({"controls": [
    {"kind": 7, "screenNumber": 1, "labelText": "A", "rect": [10, 10, 60, 30]},
    {"kind": 4, "screenNumber": 2, "buttonName": "Go", "rect": [10, 10, 90, 40]},
    {"kind": 7, "screenNumber": 1, "labelText": "B", "rect": [10, 40, 60, 60]}]})";

// One label on screen 1 and one on screen 2.
const QByteArray openSet = R"({"controls": [
    {"kind": 7, "screenNumber": 1, "labelText": "here1", "rect": [0, 0, 50, 20]},
    {"kind": 7, "screenNumber": 2, "labelText": "here2", "rect": [0, 0, 50, 20]}]})";

QTableWidget& tableOf(QDialog& dialog) {
    return *dialog.findChild<QTableWidget*>(QStringLiteral("importedScreens"));
}

// Ticks a screen's row with the keyboard, as a user tabbing through the list would.
void tick(QDialog& dialog, int row) {
    QTableWidget& table = tableOf(dialog);
    table.setFocus();
    table.setCurrentCell(row, 0);
    QTest::keyClick(table.viewport(), Qt::Key_Space);
}

// Steps the screen's number list with the arrow keys until it shows `to`.
void chooseTarget(QDialog& dialog, qint32 from, qint32 to) {
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("target%1").arg(from));
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentData().toInt() != to; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentData().toInt(), to);
}

class ImportScreens : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("open.set"), openSet)));
    }

    // Runs the command on the file; `choose` works the dialog, whose OK is then pressed.
    void importFrom(const QString& path, std::function<void(QDialog&)> choose) {
        dialogs.fileNames.push_back(path);
        dialogs.dialogHandlers.push_back([choose = std::move(choose)](QDialog& dialog) {
            choose(dialog);
            return pressOk(dialog);
        });
        triggerAction(frame, "importScreens");
    }

    // Each control as "screen:text", in stacking order.
    std::vector<std::string> contents() {
        std::vector<std::string> all;
        for (const ControlRecord& record : controls().controls()) {
            const bool picture = record.kind == 3 || record.kind == 8;
            const QByteArray& text = record.kind == 4 ? record.buttonName
                                     : picture        ? record.bitmapName
                                                      : record.labelText;
            all.push_back(std::to_string(record.screenNumber) + ":" + text.toStdString());
        }
        return all;
    }

    // Nothing of the open set changed: its bytes, its undo stack and its screen.
    void expectUnchanged(const QByteArray& bytes, int steps) {
        EXPECT_EQ(documentBytes(), bytes);
        EXPECT_EQ(controls().undoStack().count(), steps);
        EXPECT_EQ(editor().currentScreen(), 1);
    }
};

} // namespace

TEST_F(ImportScreens, OffersTheScreensWithControlsAndFillsAnEmptyNumberInOneStep) {
    const QString other = writeSet(QStringLiteral("other.set"), otherSet);
    const QByteArray before = documentBytes();
    int rows = 0;
    QStringList counts;
    bool drawn = false;
    qint32 defaultForScreen1 = -1;
    importFrom(other, [&](QDialog& dialog) {
        QTableWidget& table = tableOf(dialog);
        rows = table.rowCount();
        for (int row = 0; row < rows; ++row)
            counts << table.item(row, 1)->text();
        drawn = !table.item(0, 0)->icon().isNull();
        defaultForScreen1 =
            dialog.findChild<QComboBox*>(QStringLiteral("target1"))->currentData().toInt();
        tick(dialog, 0);
    });
    EXPECT_EQ(rows, 2) << "the empty screen 3 is not offered";
    EXPECT_EQ(counts, (QStringList{"2", "1"}));
    EXPECT_TRUE(drawn);
    EXPECT_EQ(defaultForScreen1, 3) << "screens 1 and 2 are in use here, 3 is the first empty one";
    EXPECT_EQ(contents(), (std::vector<std::string>{"1:here1", "2:here2", "3:A", "3:B"}));
    EXPECT_EQ(controls().undoStack().count(), 1);
    EXPECT_EQ(editor().currentScreen(), 3) << "the screen that received them comes into view";
    EXPECT_TRUE(dialogs.messages.empty()) << "an empty number asks nothing";

    const QByteArray after = documentBytes();
    triggerAction(frame, "editUndo");
    EXPECT_EQ(documentBytes(), before);
    EXPECT_FALSE(doc().isModified());
    triggerAction(frame, "editRedo");
    EXPECT_EQ(documentBytes(), after);
}

struct OccupiedCase {
    const char* what;
    QMessageBox::StandardButton answer;
    std::vector<std::string> expected;
};

class ImportScreensIntoAUsedNumber : public ImportScreens,
                                     public testing::WithParamInterface<OccupiedCase> {};

TEST_P(ImportScreensIntoAUsedNumber, AsksWhetherToReplaceOrMerge) {
    const QString other = writeSet(QStringLiteral("other.set"), otherSet);
    const QByteArray before = documentBytes();
    dialogs.answers.push_back(GetParam().answer);
    importFrom(other, [](QDialog& dialog) {
        tick(dialog, 0);
        chooseTarget(dialog, 1, 2);
    });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("屏幕 2 已有 1 个控件.")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(contents(), GetParam().expected);
    if (GetParam().answer == QMessageBox::Cancel)
        return;
    triggerAction(frame, "editUndo");
    EXPECT_EQ(documentBytes(), before) << "one step, undone exactly";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportScreensIntoAUsedNumber,
    testing::Values(
        OccupiedCase{"Replace", QMessageBox::Yes, {"1:here1", "2:A", "2:B"}},
        OccupiedCase{"Merge", QMessageBox::No, {"1:here1", "2:here2", "2:A", "2:B"}},
        // Back in the dialog, whose OK the test pressed once: it stays open, nothing imported.
        OccupiedCase{"BackToTheChoice", QMessageBox::Cancel, {"1:here1", "2:here2"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImportScreens, CancellingOrTickingNothingChangesNothing) {
    const QString other = writeSet(QStringLiteral("other.set"), otherSet);
    const QByteArray before = documentBytes();
    dialogs.fileNames.push_back(other);
    triggerAction(frame, "importScreens"); // the dialog is closed with Escape
    importFrom(other, [](QDialog&) {});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("请勾选要导入的屏幕."));
    expectUnchanged(before, 0);
}

// A set locked by the password "Secret", whose lock sits on screen 3 beside a label.
const QByteArray lockedSet = R"({"controls": [
    {"kind": 7, "screenNumber": 3, "labelText": "L", "rect": [0, 0, 60, 20]},
    {"kind": 4, "screenNumber": 3, "buttonName": "eqbn", "scriptText": "Secret", "rect": [0, 0, 60, 20]}]})";

ScriptedDialogs::DialogHandler typePassword(const char* text) {
    return [text](QDialog& dialog) {
        dynamic_cast<PasswordDialog&>(dialog).passwordEdit()->setText(QString::fromUtf8(text));
        return pressOk(dialog);
    };
}

class ImportScreensFrom;

struct BadSource {
    const char* what;
    QString (ImportScreensFrom::*make)();
    const char* message;
    std::deque<ScriptedDialogs::DialogHandler> password;
};

class ImportScreensFrom : public ImportScreens, public testing::WithParamInterface<BadSource> {
public:
    QString missing() { return dir.filePath(QStringLiteral("nowhere.set")); }
    QString notASet() { return fileOf("bad.set", QByteArray("\x02\x00\x00\x00\x01", 5)); }
    QString empty() { return fileOf("empty.set", QByteArray()); }
    QString locked() { return writeSet(QStringLiteral("locked.set"), lockedSet); }

private:
    QString fileOf(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
};

TEST_P(ImportScreensFrom, SaysWhyAndLeavesTheSetAsItWas) {
    const QString source = (this->*GetParam().make)();
    const QByteArray before = documentBytes();
    dialogs.fileNames.push_back(source);
    dialogs.dialogHandlers = GetParam().password;
    triggerAction(frame, "importScreens");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QString::fromUtf8(GetParam().message)))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(dialogs.dialogsRun, int(GetParam().password.size()))
        << "no choice of screens is offered";
    expectUnchanged(before, 0);
    EXPECT_EQ(doc().title(), QStringLiteral("open.set"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportScreensFrom,
    testing::Values(
        BadSource{"AMissingFile", &ImportScreensFrom::missing, "nowhere.set", {}},
        BadSource{"AFileThatIsNoSet", &ImportScreensFrom::notASet, "意外的文件格式.", {}},
        BadSource{"ALockedSetAndAWrongPassword",
                  &ImportScreensFrom::locked,
                  "密码错误",
                  {typePassword("wrong")}},
        BadSource{"ASetWithNoControls", &ImportScreensFrom::empty, "中没有含控件的屏幕", {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImportScreens, ALockedSetOpensWithItsPasswordAndItsLockStaysBehind) {
    const QString locked = writeSet(QStringLiteral("locked.set"), lockedSet);
    dialogs.dialogHandlers.push_back(typePassword("Secret"));
    QString offeredCount;
    importFrom(locked, [&](QDialog& dialog) {
        offeredCount = tableOf(dialog).item(0, 1)->text();
        tick(dialog, 0);
    });
    EXPECT_EQ(offeredCount, QStringLiteral("1"));
    EXPECT_EQ(contents(), (std::vector<std::string>{"1:here1", "2:here2", "3:L"}));
}

namespace {

// This set beside Bitmaps with same.bmp and diff.bmp; the other beside Bitmaps with new.bmp, an
// identical same.bmp and a diff.bmp of other bytes, each shown by a picture on its screen 4.
class ImportScreensWithImages : public ImportScreens {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        for (const char* folder : {"here/Bitmaps", "there/Bitmaps"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QLatin1String(folder)));
        const std::pair<const char*, QByteArray> files[] = {
            {"here/Bitmaps/same.bmp", "S"},       {"here/Bitmaps/diff.bmp", "ours"},
            {"there/Bitmaps/new.bmp", "N"},       {"there/Bitmaps/same.bmp", "S"},
            {"there/Bitmaps/diff.bmp", "theirs"},
        };
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(writeFile(path(name), bytes));
        other = writeSet(QStringLiteral("there/other.set"), R"({"controls": [
            {"kind": 3, "screenNumber": 4, "bitmapName": "new.bmp", "rect": [0, 0, 50, 50]},
            {"kind": 3, "screenNumber": 4, "bitmapName": "same.bmp", "rect": [50, 0, 99, 50]},
            {"kind": 8, "screenNumber": 4, "bitmapName": "diff.bmp", "rect": [0, 50, 50, 99]}]})");
    }
    QString path(const char* name) { return dir.filePath(QLatin1String(name)); }
    void importScreen4() {
        importFrom(other, [](QDialog& dialog) { tick(dialog, 0); });
    }

    QString other;
};

struct ImageCase {
    const char* what;
    QMessageBox::StandardButton answer;
    QByteArray diffAfter;
    bool imported;
};

class ImportScreensAskingAboutImages : public ImportScreensWithImages,
                                       public testing::WithParamInterface<ImageCase> {};

} // namespace

TEST_P(ImportScreensAskingAboutImages, CopiesNewOnesSkipsSameOnesAndAsksAboutDifferentOnes) {
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("here/open.set"), openSet)));
    const QByteArray before = documentBytes();
    dialogs.answers.push_back(GetParam().answer);
    importScreen4();
    ASSERT_EQ(dialogs.messages.size(), 1u) << "identical files are passed over without a word";
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("diff.bmp")));
    EXPECT_EQ(contentsOf(path("here/Bitmaps/diff.bmp")), GetParam().diffAfter);
    EXPECT_EQ(contentsOf(path("here/Bitmaps/same.bmp")), "S");
    if (!GetParam().imported) {
        EXPECT_FALSE(QFileInfo::exists(path("here/Bitmaps/new.bmp")))
            << "nothing is copied before every question is answered";
        expectUnchanged(before, 0);
        return;
    }
    EXPECT_EQ(contentsOf(path("here/Bitmaps/new.bmp")), "N");
    EXPECT_EQ(contents(), (std::vector<std::string>{"1:here1", "2:here2", "4:new.bmp", "4:same.bmp",
                                                    "4:diff.bmp"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportScreensAskingAboutImages,
                         testing::Values(ImageCase{"Replace", QMessageBox::Yes, "theirs", true},
                                         ImageCase{"KeepOurs", QMessageBox::No, "ours", true},
                                         ImageCase{"Cancel", QMessageBox::Cancel, "ours", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImportScreensWithImages, AnUntitledSetIsSavedFirstOrNothingHappens) {
    const int steps = controls().undoStack().count();
    dialogs.answers.push_back(QMessageBox::No);
    importScreen4();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("要先保存屏幕集")));
    EXPECT_TRUE(controls().controls().empty());
    EXPECT_EQ(controls().undoStack().count(), steps);

    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("saved")));
    dialogs.answers.push_back(QMessageBox::Yes);
    dialogs.fileNames = {other, path("saved/new.set")};
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        tick(dialog, 0);
        return pressOk(dialog);
    });
    triggerAction(frame, "importScreens");
    EXPECT_EQ(doc().title(), QStringLiteral("new.set"));
    EXPECT_EQ(contentsOf(path("saved/Bitmaps/new.bmp")), "N");
    EXPECT_EQ(contentsOf(path("saved/Bitmaps/diff.bmp")), "theirs") << "nothing there to ask about";
    EXPECT_EQ(controls().size(), 3u);
}

namespace {

// Sets read in the code page remembered for their file, as the 编码 menu leaves it: a window
// that takes no page from the command line.
class ImportScreensAcrossCodePages : public ImportScreens {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        own = std::make_unique<MainWindow>(settings, dialogs, recent, QByteArray());
        own->show();
    }
    void TearDown() override { own.reset(); }

    // A set of one label on screen 1 holding the bytes, read here in `page`.
    QString setIn(const char* name, const QByteArray& label, const QByteArray& page) {
        const QString path =
            writeSet(QLatin1String(name), R"({"controls": [{"kind": 7, "screenNumber": 1, )"
                                          R"("labelText": {"bytes": ")" +
                                              label.toHex() + R"("}, "rect": [0, 0, 80, 20]}]})");
        EXPECT_TRUE(own->document().openDocument(path));
        own->document().changeCodePage(page);
        return path;
    }
    void importInto(const QString& path) {
        dialogs.fileNames.push_back(path);
        dialogs.dialogHandlers.push_back([](QDialog& dialog) {
            tick(dialog, 0);
            return pressOk(dialog);
        });
        triggerAction(*own, "importScreens");
    }
    ScreenSetDocument& ownControls() { return own->screenSetDocument(); }

    std::unique_ptr<MainWindow> own;
};

} // namespace

TEST_F(ImportScreensAcrossCodePages, TextsMoveIntoThisSetsCodePage) {
    const QString other = setIn("latin.set",
                                "St\xfc"
                                "ck",
                                "windows-1252");
    setIn("chinese.set", "\xd4\xcb\xd0\xd0", "GBK"); // 运行, the set the import goes into
    importInto(other);
    ASSERT_EQ(ownControls().size(), 2u);
    EXPECT_EQ(ownControls().at(1).labelText, QByteArray("St\xa8\xb9"
                                                        "ck"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ImportScreensAcrossCodePages, ATextThePageCannotHoldIsRefusedNamingItsControl) {
    const QString other = setIn("chinese.set", "X\xd6\xe1", "GBK"); // X轴
    setIn("latin.set",
          "St\xfc"
          "ck",
          "windows-1252");
    const QByteArray before =
        ScreenSetWriter::write(ownControls().controls(), ownControls().colours());
    importInto(other);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString text = dialogs.messages[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("屏幕 1: X轴 (轴)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("代码页 windows-1252 无法保存这些字符: 轴")))
        << text.toStdString();
    EXPECT_EQ(ScreenSetWriter::write(ownControls().controls(), ownControls().colours()), before);
    EXPECT_EQ(ownControls().undoStack().count(), 0);
}

TEST_F(ImportScreensWithImages, ImagesTheOtherSetLacksAreNamedAfterTheImport) {
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("here/open.set"), openSet)));
    const QString lacking = writeSet(QStringLiteral("there/lacking.set"), R"({"controls": [
        {"kind": 3, "screenNumber": 4, "bitmapName": "new.bmp", "rect": [0, 0, 50, 50]},
        {"kind": 3, "screenNumber": 4, "bitmapName": "gone.bmp", "rect": [50, 0, 99, 50]}]})");
    importFrom(lacking, [](QDialog& dialog) { tick(dialog, 0); });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.endsWith(QStringLiteral(":\ngone.bmp")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(contentsOf(path("here/Bitmaps/new.bmp")), "N");
    EXPECT_EQ(controls().size(), 4u) << "the control keeps its name, as a missing image does";
}

TEST_F(ImportScreensWithImages, ACopyThatFailsSaysWhyAndImportsNothing) {
    ASSERT_TRUE(QDir(path("here/Bitmaps")).removeRecursively());
    ASSERT_TRUE(writeFile(path("here/Bitmaps"), "a file where the folder goes"));
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("here/open.set"), openSet)));
    const QByteArray before = documentBytes();
    importScreen4();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("无法复制 ")))
        << dialogs.messages[0].text.toStdString();
    expectUnchanged(before, 0);
}
