/*
 * Tests the bitmap file browser and the bitmap selection dialog, with ScriptedDialogs supplying
 * chosen file names and recording message boxes instead of showing them. The browser keeps its
 * last path under Preferences/BMPPath in an INI file inside a temporary folder and accepts only
 * files below a Bitmaps folder. The dialog tests start from a.bmp at 10,20 to 60,70 put into the
 * dialog's edits, then check their read-only state, the original-size box, the number check on OK
 * and a browse.
 */
#include "BitmapBrowser.h"
#include "BitmapSelectDialog.h"
#include "IntegerEdit.h"
#include "PositionLockFields.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using namespace ovra;

class BitmapBrowse : public testing::Test {
protected:
    QTemporaryDir dir;
    // An INI file in the temporary folder keeps the remembered path away from the user's own
    // settings.
    QSettings settings{dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat};
    test::ScriptedDialogs dialogs;
    BitmapBrowser browser{settings, dialogs};
    QString stored() { return settings.value(QStringLiteral("Preferences/BMPPath")).toString(); }
};

TEST_F(BitmapBrowse, CancelChangesNeitherTheNameNorTheRememberedPath) {
    QString target = QStringLiteral("old.bmp");
    // With no file name queued the browse counts as cancelled and returns false.
    EXPECT_FALSE(browser.browse(nullptr, target));
    EXPECT_EQ(target, QStringLiteral("old.bmp"));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(browser.startPath(), BitmapBrowser::defaultStartPath());
}

TEST_F(BitmapBrowse, FileOutsideABitmapsFolderIsRefusedButRemembered) {
    dialogs.fileNames.push_back(QStringLiteral("/data/Images/x.bmp"));
    QString target = QStringLiteral("old.bmp");
    // The browse returns true yet empties the name: the file was chosen but refused, with one
    // critical box, while its path is still stored in native separators.
    EXPECT_TRUE(browser.browse(nullptr, target));
    EXPECT_TRUE(target.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Bitmaps must be in a Bitmaps folder or sub-folder"));
    EXPECT_EQ(dialogs.messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(stored(), QDir::toNativeSeparators(QStringLiteral("/data/Images/x.bmp")));
}

TEST_F(BitmapBrowse, FileInsideGivesItsPathBelowTheFolderWithBackslashes) {
    // The folder is spelled BITMAPS, so the check on the folder name does not depend on case.
    QDir(dir.path()).mkpath(QStringLiteral("Ovra3/BITMAPS/Buttons"));
    const QString chosen = dir.filePath(QStringLiteral("Ovra3/BITMAPS/Buttons/Start.bmp"));
    dialogs.fileNames.push_back(chosen);
    QString target;
    EXPECT_TRUE(browser.browse(nullptr, target));
    // The result is the path below the BITMAPS folder, joined with backslashes whatever the
    // platform's separator.
    EXPECT_EQ(target, QStringLiteral("Buttons\\Start.bmp"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(browser.startPath(), dir.filePath(QStringLiteral("Ovra3/BITMAPS/Buttons")))
        << "the next browse starts where the last one ended";
}

class BitmapSelect : public testing::Test {
protected:
    test::ScriptedDialogs dialogs;
    BitmapSelectDialog dialog{dialogs};

    void SetUp() override {
        dialog.bitmapName = QStringLiteral("a.bmp");
        dialog.position().setFromRecord({10, 20, 60, 70}, false);
        dialog.putValuesToControls();
    }
    // Edits 0 to 3 of the position fields; the tests below show 0 as the left edge, 1 as the top,
    // and 2 and 3 as the size.
    bool writable(int edit) { return !dialog.position().edit(edit)->isReadOnly(); }
};

TEST_F(BitmapSelect, PositionEditsAreReadOnlyUntilInputIsEnabled) {
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(writable(i));
    dialog.position().enableInputButton()->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(writable(i));
}

TEST_F(BitmapSelect, OriginalSizeBoxLocksTheSizeEditsAndFollowsInputEnabling) {
    dialog.originalSizeBox()->click();
    EXPECT_TRUE(dialog.originalSize);
    dialog.originalSizeBox()->click();
    EXPECT_FALSE(dialog.originalSize);
    // Unchecking the box leaves the edits as read-only as they were, since input was never
    // enabled.
    EXPECT_FALSE(writable(2)) << "unchecking does not enable input by itself";
    dialog.position().enableInputButton()->click();
    dialog.originalSizeBox()->click();
    // With input enabled, checking the box locks only the two size edits; the left edge stays
    // writable.
    EXPECT_FALSE(writable(2));
    EXPECT_FALSE(writable(3));
    EXPECT_TRUE(writable(0));
    dialog.originalSizeBox()->click();
    EXPECT_TRUE(writable(2));
}

TEST_F(BitmapSelect, OkTakesATypedNameAndRefusesABadNumber) {
    dialog.nameEdit()->setPlainText(QStringLiteral("sub\\pic.bmp"));
    dialog.position().edit(1)->setText(QStringLiteral("1x"));
    dialog.accept();
    // "1x" is refused with one message box, and the dialog keeps its Rejected result, so it stays
    // open.
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "stays open";
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("请输入一个整数."));
    dialog.position().edit(1)->setText(QStringLiteral("30"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.bitmapName, QStringLiteral("sub\\pic.bmp"));
    // Top 30 keeps the height of 50, so the bottom moves from 70 to 80 while left and right stay.
    EXPECT_EQ(dialog.position().rect(), (Rect{10, 30, 60, 80}));
}

TEST_F(BitmapSelect, NameTakenByBrowseStaysWhenTheDialogIsCancelled) {
    dialog.browseBitmap = [](QString& target) {
        target = QStringLiteral("new.bmp");
        return true;
    };
    dialog.position().edit(0)->setText(QStringLiteral("999")); // typed, not yet taken
    dialog.browseButton()->click();
    EXPECT_EQ(dialog.nameEdit()->toPlainText(), QStringLiteral("new.bmp"));
    // A browse reloads the edits from the stored values, so the typed 999 goes back to the stored
    // left of 10.
    EXPECT_EQ(dialog.position().edit(0)->text(), QStringLiteral("10"));
    dialog.reject();
    // The name taken by the browse stays even though the dialog is then cancelled.
    EXPECT_EQ(dialog.bitmapName, QStringLiteral("new.bmp"));
}
