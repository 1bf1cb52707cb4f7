/*
 * Tests the bitmap picker and the bitmap selection dialog against scripted dialogs, which hold
 * queued file names and message-box answers and record each message shown. BitmapBrowse runs
 * browse(nullptr, target) inside a temporary folder. It checks whether the call returns true, what
 * name it writes into target, which single message it raises, what goes into the INI settings, and
 * which files appear under set/Bitmaps. BitmapSelect fills the dialog's name and position, pushes
 * them to its controls in SetUp, and then drives its edits, check box and buttons.
 */
#include "BitmapBrowser.h"
#include "BitmapSelectDialog.h"
#include "BmpWriter.h"
#include "CaseName.h"
#include "IntegerEdit.h"
#include "PositionLockFields.h"
#include "ScreenSetContext.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using namespace ovra;
using ovra::test::contentsOf;

// Members are built in declaration order, so the temporary folder exists before the settings file
// placed in it, and the context exists before the browser that is handed it.
class BitmapBrowse : public testing::Test {
protected:
    QTemporaryDir dir;
    // An INI file inside the temporary folder keeps the remembered path apart from any real
    // settings, and it goes away with the folder.
    QSettings settings{dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat};
    test::ScriptedDialogs dialogs;
    // The code page named here is the one the refused-name test expects to see quoted in its
    // message.
    ScreenSetContext context{"windows-1252"};
    BitmapBrowser browser{settings, dialogs, context};

    // The set folder is only a path until makeFile writes something below it; its trailing slash
    // makes it read as a folder.
    void SetUp() override { context.screenSetFolder = dir.filePath(QStringLiteral("set/")); }
    // This is the key the browser writes the last chosen file to; it stays empty when nothing was
    // chosen.
    QString stored() { return settings.value(QStringLiteral("Preferences/BMPPath")).toString(); }
    // Parent folders are made first so any relative path can be written; the absolute path is
    // returned for queuing as a chosen file.
    QString makeFile(const QString& relative, const QByteArray& contents) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        test::writeFile(path, contents);
        return path;
    }
};

// With no file name queued, the browse acts as cancelled.
TEST_F(BitmapBrowse, CancelChangesNeitherTheNameNorTheRememberedPath) {
    QString target = QStringLiteral("old.bmp");
    EXPECT_FALSE(browser.browse(nullptr, target));
    EXPECT_EQ(target, QStringLiteral("old.bmp"));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(browser.startPath(), BitmapBrowser::defaultStartPath());
}

// The folder is spelled BITMAPS here, and it still counts as the set's bitmaps folder: the name
// kept is the part below it, joined with backslashes.
TEST_F(BitmapBrowse, FileInsideTheSetsFolderGivesItsPathBelowWithBackslashes) {
    makeFile(QStringLiteral("set/BITMAPS/Buttons/Start.bmp"), "x");
    dialogs.fileNames.push_back(dir.filePath(QStringLiteral("set/BITMAPS/Buttons/Start.bmp")));
    QString target;
    EXPECT_TRUE(browser.browse(nullptr, target));
    EXPECT_EQ(target, QStringLiteral("Buttons\\Start.bmp"));
    EXPECT_TRUE(dialogs.messages.empty());
    // The start path becomes the folder of the chosen file, not the file itself.
    EXPECT_EQ(browser.startPath(), dir.filePath(QStringLiteral("set/BITMAPS/Buttons")))
        << "the next browse starts where the last one ended";
}

// alreadyThere is null when set/Bitmaps/x.bmp should not exist. taken is the expected return of
// browse. expectedName is the name under set/Bitmaps that target should receive.
struct OutsideCase {
    const char* what;
    const char* chosen; // below the temporary folder
    QMessageBox::StandardButton answer;
    const char* alreadyThere; // contents of Bitmaps/x.bmp before, or none
    bool taken;
    const char* expectedName;
};

class BitmapBrowseOutside : public BitmapBrowse, public testing::WithParamInterface<OutsideCase> {};

TEST_P(BitmapBrowseOutside, OffersACopyIntoTheSetsBitmapsFolder) {
    const OutsideCase& c = GetParam();
    // Every chosen file holds "picture", which is what the identical-copy case compares against.
    const QString chosen = makeFile(QString::fromLatin1(c.chosen), "picture");
    if (c.alreadyThere)
        makeFile(QStringLiteral("set/Bitmaps/x.bmp"), c.alreadyThere);
    dialogs.fileNames.push_back(chosen);
    // This is the one answer consumed by the single Question message the browse raises.
    dialogs.answers.push_back(c.answer);
    QString target = QStringLiteral("old.bmp");
    EXPECT_EQ(browser.browse(nullptr, target), c.taken);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, QMessageBox::Question);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(chosen)));
    // The remembered path is the chosen file's full native path, even when the copy is declined.
    EXPECT_EQ(stored(), QDir::toNativeSeparators(chosen));
    if (!c.taken) {
        EXPECT_EQ(target, QStringLiteral("old.bmp")) << "the control keeps its picture";
        // A declined copy creates no Bitmaps folder at all.
        EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("set/Bitmaps"))).exists());
        return;
    }
    EXPECT_EQ(target, QString::fromLatin1(c.expectedName));
    EXPECT_EQ(contentsOf(dir.filePath(QStringLiteral("set/Bitmaps/")) + target), "picture");
    if (c.alreadyThere) {
        EXPECT_EQ(contentsOf(dir.filePath(QStringLiteral("set/Bitmaps/x.bmp"))), c.alreadyThere)
            << "an existing picture is never overwritten";
    }
}

// In SameNameOtherPicture, x.bmp already holds "different", so the copy is made as x-2.bmp. In
// IdenticalCopyReused, the existing x.bmp already holds "picture" and keeps the name x.bmp. In
// AnotherSetsBitmapsFolder, the sub folder is dropped and the name becomes x.bmp.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapBrowseOutside,
    testing::Values(OutsideCase{"Declined", "Images/x.bmp", QMessageBox::No, nullptr, false, ""},
                    OutsideCase{"CopiedIntoANewFolder", "Images/x.bmp", QMessageBox::Yes, nullptr,
                                true, "x.bmp"},
                    OutsideCase{"AnotherSetsBitmapsFolder", "other/Bitmaps/sub/x.bmp",
                                QMessageBox::Yes, nullptr, true, "x.bmp"},
                    OutsideCase{"SameNameOtherPicture", "Images/x.bmp", QMessageBox::Yes,
                                "different", true, "x-2.bmp"},
                    OutsideCase{"IdenticalCopyReused", "Images/x.bmp", QMessageBox::Yes, "picture",
                                true, "x.bmp"}),
    [](const auto& info) { return std::string(info.param.what); });

// An empty set folder makes the browse stop with one message before anything is copied or named.
TEST_F(BitmapBrowse, AnUntitledSetMustBeSavedFirst) {
    context.screenSetFolder.clear();
    dialogs.fileNames.push_back(makeFile(QStringLiteral("Images/x.bmp"), "picture"));
    QString target = QStringLiteral("old.bmp");
    EXPECT_FALSE(browser.browse(nullptr, target));
    EXPECT_EQ(target, QStringLiteral("old.bmp"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("请先保存屏幕集")));
}

// The chosen file lies inside the set, but its name has characters the windows-1252 code page
// cannot hold. The message quotes the code page and the name's characters separated by a space.
TEST_F(BitmapBrowse, ANameTheCodePageCannotHoldIsRefused) {
    dialogs.fileNames.push_back(makeFile(QStringLiteral("set/Bitmaps/主轴.bmp"), "picture"));
    QString target = QStringLiteral("old.bmp");
    EXPECT_FALSE(browser.browse(nullptr, target));
    EXPECT_EQ(target, QStringLiteral("old.bmp"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("windows-1252")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("主 轴")));
}

// The stored position {10, 20, 60, 70} is shown through four edits. The tests treat edits 2 and 3
// as the size edits.
class BitmapSelect : public testing::Test {
protected:
    test::ScriptedDialogs dialogs;
    BitmapSelectDialog dialog{dialogs};

    void SetUp() override {
        dialog.bitmapName = QStringLiteral("a.bmp");
        dialog.position().setFromRecord({10, 20, 60, 70}, false);
        dialog.putValuesToControls();
    }
    // An edit counts as writable when it is not read-only.
    bool writable(int edit) { return !dialog.position().edit(edit)->isReadOnly(); }
};

TEST_F(BitmapSelect, PositionEditsAreReadOnlyUntilInputIsEnabled) {
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(writable(i));
    dialog.position().enableInputButton()->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(writable(i));
}

// Unchecking the box before input is enabled leaves edit 2 read-only. After enabling, checking the
// box locks only edits 2 and 3, and unchecking it frees them again.
TEST_F(BitmapSelect, OriginalSizeBoxLocksTheSizeEditsAndFollowsInputEnabling) {
    dialog.originalSizeBox()->click();
    EXPECT_TRUE(dialog.originalSize);
    dialog.originalSizeBox()->click();
    EXPECT_FALSE(dialog.originalSize);
    EXPECT_FALSE(writable(2)) << "unchecking does not enable input by itself";
    dialog.position().enableInputButton()->click();
    dialog.originalSizeBox()->click();
    EXPECT_FALSE(writable(2));
    EXPECT_FALSE(writable(3));
    EXPECT_TRUE(writable(0));
    dialog.originalSizeBox()->click();
    EXPECT_TRUE(writable(2));
}

// Edit 1 is the top. Typing 30 there while the height stays 50 moves the stored bottom from 70 to
// 80. The typed name is kept exactly, backslash included.
TEST_F(BitmapSelect, OkTakesATypedNameAndRefusesABadNumber) {
    dialog.nameEdit()->setPlainText(QStringLiteral("sub\\pic.bmp"));
    dialog.position().edit(1)->setText(QStringLiteral("1x"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "stays open";
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("请输入一个整数."));
    dialog.position().edit(1)->setText(QStringLiteral("30"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.bitmapName, QStringLiteral("sub\\pic.bmp"));
    EXPECT_EQ(dialog.position().rect(), (Rect{10, 30, 60, 80}));
}

// The browse refreshes the position edits from the stored values, so the untaken 999 is shown as
// 10 again. A name taken by browse survives reject.
TEST_F(BitmapSelect, NameTakenByBrowseStaysWhenTheDialogIsCancelled) {
    dialog.browseBitmap = [](QString& target) {
        target = QStringLiteral("new.bmp");
        return true;
    };
    dialog.position().edit(0)->setText(QStringLiteral("999")); // typed, not yet taken
    dialog.browseButton()->click();
    EXPECT_EQ(dialog.nameEdit()->toPlainText(), QStringLiteral("new.bmp"));
    EXPECT_EQ(dialog.position().edit(0)->text(), QStringLiteral("10"));
    dialog.reject();
    EXPECT_EQ(dialog.bitmapName, QStringLiteral("new.bmp"));
}
