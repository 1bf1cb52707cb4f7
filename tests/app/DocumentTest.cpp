/*
 * Drives the main frame through FrameFixture to test opening, saving, starting new and closing
 * screen sets. Sets are written by writeSet from JSON control lists. Dialogs are answered from
 * queues on the fixture's dialogs object (file names, message box answers and dialog handlers),
 * and each message shown is recorded there, so a test queues its answers before triggering an
 * action and checks dialogs.messages afterwards. Failure cases check that a failed open leaves the
 * open set, its title and its modified state unchanged. The password cases check that a protected
 * set opens only with the right entry.
 */
#include "CaseName.h"
#include "ControlKind.h"
#include "FrameFixture.h"
#include "PasswordDialog.h"
#include "ScreenColours.h"
#include "ScreenSetWriter.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <sys/stat.h>

using namespace ovra;
using ovra::test::actionNamed;
using ovra::test::contentsOf;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {

// Three controls: two on screen 1 and one on screen 2. The third record has kind 2, which the open
// test expects to get no preview.
const QByteArray twoScreens = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "rect": [10, 20, 210, 60]},
    {"kind": 7, "screenNumber": 2, "labelText": "Two", "rect": [0, 0, 70, 20]},
    {"kind": 2, "screenNumber": 1, "rect": [5, 5, 9, 9]}]})";

// Two kind 4 records on screen 3 share the buttonName "eqbn". The tests expect the entry "Secret"
// to open this set, and "secret", an empty entry or Escape to be refused.
const QByteArray protectedSet = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "rect": [10, 20, 210, 60]},
    {"kind": 4, "screenNumber": 3, "buttonName": "eqbn", "scriptText": "Secret", "rect": [0, 0, 60, 20]},
    {"kind": 4, "screenNumber": 3, "buttonName": "eqbn", "scriptText": "Other", "rect": [0, 0, 60, 20]}]})";

// The handler throws std::bad_cast if the dialog shown is not a PasswordDialog, which fails the
// test. Otherwise it types the text and presses OK.
ovra::test::ScriptedDialogs::DialogHandler typePassword(const QString& text) {
    return [text](QDialog& dialog) {
        auto& password = dynamic_cast<PasswordDialog&>(dialog);
        password.passwordEdit()->setText(text);
        return ovra::test::pressOk(password);
    };
}

} // namespace

class Document : public FrameFixture {};

TEST_F(Document, OpenShowsScreenOneAndLeavesSaveDisabled) {
    // Moving to screen 3 before the load shows that opening a set resets the current screen to 1.
    triggerAction(frame, "screen3"); // screen 3 before the load
    const QString path = writeSet(QStringLiteral("two.set"), twoScreens);
    ASSERT_TRUE(doc().openDocument(path));
    EXPECT_EQ(editor().currentScreen(), 1);
    EXPECT_EQ(controls().size(), 3u);
    EXPECT_EQ(screensShown(), (std::vector<qint32>{1}));
    EXPECT_EQ(previewOf(controls().at(2)), nullptr) << "kind 2 gets no preview";
    EXPECT_FALSE(enabled("fileSave"));
    EXPECT_EQ(doc().title(), QStringLiteral("two.set"));
    EXPECT_EQ(recent.files().value(0), QDir::toNativeSeparators(path));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Document, SaveWritesEveryRecordBackByteForByte) {
    const QString path = writeSet(QStringLiteral("two.set"), twoScreens);
    const QByteArray before = contentsOf(path);
    ASSERT_TRUE(doc().openDocument(path));
    // Placing a DRO and then undoing it brings the undo stack back to clean, so Save goes back to
    // disabled.
    arm(ControlKind::Dro);
    view().placeAt(QPoint(300, 300)); // make a change, then take it back
    EXPECT_TRUE(enabled("fileSave"));
    triggerAction(frame, "editUndo");
    EXPECT_FALSE(enabled("fileSave")) << "undone back to the state opened";
    dialogs.fileNames.push_back(dir.filePath(QStringLiteral("copy.set")));
    triggerAction(frame, "fileSaveAs"); // save as
    // The copy must equal the source file byte for byte, so every loaded record is written back
    // unchanged.
    EXPECT_EQ(contentsOf(dir.filePath(QStringLiteral("copy.set"))), before);
    EXPECT_FALSE(enabled("fileSave"));
    EXPECT_EQ(doc().title(), QStringLiteral("copy.set"));
}

TEST_F(Document, EmptySetSavesAsFortyFourBytes) {
    dialogs.fileNames.push_back(dir.filePath(QStringLiteral("empty.set")));
    triggerAction(frame, "fileSaveAs");
    EXPECT_EQ(contentsOf(dir.filePath(QStringLiteral("empty.set"))).size(), 44);
}

struct LoadFailure {
    const char* what;
    QByteArray bytes;
    // The exact message text expected in the single error dialog.
    const char* message;
};

class DocumentLoadFailure : public Document, public testing::WithParamInterface<LoadFailure> {};

// The whole file is read before the open set is touched: a failure leaves it as it was.
TEST_P(DocumentLoadFailure, ShowsTheFrameworkTextAndKeepsTheOpenSet) {
    const QString path = dir.filePath(QStringLiteral("bad.set"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("open.set"), twoScreens)));
    place(ControlKind::Dro, QPoint(300, 300));
    // The current set is serialised before the failing open, so that the comparison after it
    // covers every control and colour.
    const QByteArray before = ScreenSetWriter::write(controls().controls(), controls().colours());

    EXPECT_FALSE(doc().openDocument(path));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(doc().title(), QStringLiteral("open.set"));
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(ScreenSetWriter::write(controls().controls(), controls().colours()), before);
    EXPECT_EQ(screensShown(), (std::vector<qint32>{1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentLoadFailure,
    testing::Values(LoadFailure{"truncated", QByteArray("\x02\x00\x00\x00\x01", 5),
                                "意外的文件格式."},
                    LoadFailure{"bad length",
                                QByteArray("\x01\x00\x00\x00"
                                           "\xff\xff\xff\xff"
                                           "\x01\x00\x00\x00\x01\x00\x00\x00"
                                           "\xff\xff\xff\xff\xff\xff\xff"
                                           "\xff\xff\xff\xff\xff\xff\xff\x7f",
                                           4 + 12 + 15),
                                "无法打开文档."}),
    [](const auto& info) { return info.index == 0 ? "Truncated" : "BadLength"; });

TEST_F(Document, MissingFileNamesTheFile) {
    EXPECT_FALSE(doc().openDocument(dir.filePath(QStringLiteral("nowhere.set"))));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message must name the file that could not be found.
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("nowhere.set")));
}

// Opening a named pipe would wait for a writer, and /dev/zero never ends.
TEST_F(Document, PipeOrDeviceIsRefusedWithTheReason) {
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // The fifo must be refused before any read, or the open would block waiting for a writer.
    // Messages are cleared each round so that each path is checked for exactly one message.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        dialogs.messages.clear();
        EXPECT_FALSE(doc().openDocument(path));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("not a regular file")))
            << dialogs.messages[0].text.toStdString();
    }
}

TEST_F(Document, ZeroByteFileOpensAsAnEmptySet) {
    // The DRO placed before the open shows that loading the zero-byte file replaces the current
    // controls.
    place(ControlKind::Dro, QPoint(0, 0));
    const QString path = dir.filePath(QStringLiteral("zero.set"));
    QFile(path).open(QIODevice::WriteOnly);
    EXPECT_TRUE(doc().openDocument(path));
    EXPECT_TRUE(controls().controls().empty());
    EXPECT_EQ(doc().title(), QStringLiteral("zero.set"));
    EXPECT_FALSE(doc().isModified());
    arm(ControlKind::Dro);
    click(QPoint(10, 10));
    // No file name is queued, so Save must write to the zero-byte file's own path without asking.
    // The test then checks only the first four bytes of that file.
    triggerAction(frame, "fileSave"); // the saved file holds only what this set holds
    EXPECT_EQ(contentsOf(path).left(4), QByteArray("\x01\x00\x00\x00", 4));
}

TEST_F(Document, FailedSaveSaysWhyAndWhere) {
    // The directory "gone" does not exist, so the message is three lines: the fixed text, the
    // system reason and the native path.
    const QString path = dir.filePath(QStringLiteral("gone/x.set"));
    EXPECT_FALSE(doc().saveDocument(path));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("无法保存文档.\nNo such file or directory\n") +
                  QDir::toNativeSeparators(path));
}

TEST_F(Document, RightPasswordOpensTheSetAndKeepsItProtected) {
    const QString path = writeSet(QStringLiteral("locked.set"), protectedSet);
    dialogs.dialogHandlers.push_back(typePassword(QStringLiteral("Secret")));
    ASSERT_TRUE(doc().openDocument(path));
    // Exactly one dialog is run: the password prompt.
    EXPECT_EQ(dialogs.dialogsRun, 1);
    EXPECT_EQ(controls().size(), 3u);
    EXPECT_FALSE(frame.screenSet().passwordPromptActive);
    ASSERT_TRUE(doc().saveDocument(path));
    // Saving the unlocked set must keep its protected records, so "eqbn" is still in the file.
    EXPECT_TRUE(contentsOf(path).contains("eqbn"));
}

struct WrongPassword {
    const char* what;
    bool typeSomething;
    const char* text;
};

class DocumentWrongPassword : public Document, public testing::WithParamInterface<WrongPassword> {};

// Nothing of the protected file is applied, not even its colours, and its name is never taken,
// so a save cannot overwrite it.
TEST_P(DocumentWrongPassword, SaysSoAndKeepsTheOpenSet) {
    const QString path = writeSet(QStringLiteral("locked.set"), protectedSet);
    {
        ScreenSetData data;
        ASSERT_FALSE(ScreenSetFile::load(path, CodePage("windows-1252"), data));
        data.colours.setValue(ScreenColour::screenBackground, 0x123456);
        ASSERT_FALSE(ScreenSetFile::save(path, data.records, data.colours));
    }
    const QByteArray original = contentsOf(path);
    if (GetParam().typeSomething)
        dialogs.dialogHandlers.push_back(typePassword(QString::fromUtf8(GetParam().text)));
    EXPECT_FALSE(doc().openDocument(path));
    EXPECT_TRUE(controls().controls().empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("密码错误"));
    // The title stays the untitled one: the protected file's name is not taken.
    EXPECT_EQ(doc().title(), QStringLiteral("未命名"));
    EXPECT_EQ(frame.screenSetDocument().colours(), ScreenColours());

    // resetClean leaves the stack with no clean state, so the untitled set counts as modified and
    // Save goes ahead.
    frame.screenSetDocument().undoStack().resetClean(); // unsaved, nothing to undo
    // No file name is queued, so the save dialog returns nothing and nothing is written.
    triggerAction(frame, "fileSave");                   // save asks for a name; the user cancels
    EXPECT_EQ(contentsOf(path), original);
}

// Three cases: an entry that differs from the password only in case, an empty entry, and Escape.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentWrongPassword,
                         testing::Values(WrongPassword{"WrongCase", true, "secret"},
                                         WrongPassword{"Empty", true, ""},
                                         WrongPassword{"Escape", false, ""}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Document, EmptyPasswordOpensWithAnEmptyEntryOrEscape) {
    // The protecting record's scriptText is empty, so the open is expected to succeed both through
    // Escape and through an empty entry.
    const QString path =
        writeSet(QStringLiteral("open.set"),
                 R"({"controls": [{"kind": 7, "scriptText": "", "buttonName": "eqbn"}]})");
    EXPECT_TRUE(doc().openDocument(path)); // Escape offers the empty text
    dialogs.dialogHandlers.push_back(typePassword(QString()));
    EXPECT_TRUE(doc().openDocument(path));
}

TEST_F(Document, WaitCursorNeverOutlivesALoadOrShowsOverThePasswordPrompt) {
    const QString path = writeSet(QStringLiteral("locked.set"), protectedSet);
    bool arrowDuringPrompt = false;
    // Records whether any override cursor is set while the prompt runs, then types the right
    // password and presses OK.
    dialogs.dialogHandlers.push_back([&arrowDuringPrompt](QDialog& dialog) {
        arrowDuringPrompt = QGuiApplication::overrideCursor() == nullptr;
        auto& password = dynamic_cast<PasswordDialog&>(dialog);
        password.passwordEdit()->setText(QStringLiteral("Secret"));
        return ovra::test::pressOk(password);
    });
    EXPECT_TRUE(doc().openDocument(path));
    EXPECT_TRUE(arrowDuringPrompt);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(doc().openDocument(dir.filePath(QStringLiteral("missing.set"))));
    EXPECT_FALSE(doc().saveDocument(dir.filePath(QStringLiteral("gone/x.set"))));
    // Neither the failed open nor the failed save may leave an override cursor behind.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Document, ClipboardSurvivesLoadingAnotherSet) {
    ControlRecord copy;
    copy.kind = ControlKind::Dro;
    // The clipboard is set directly through editingState, without a copy action, before another
    // set is loaded.
    editor().editingState().setClipboard({copy});
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("two.set"), twoScreens)));
    EXPECT_EQ(editor().clipboard().size(), 1u);
}

struct ClosePrompt {
    const char* what;
    bool modified;
    QMessageBox::StandardButton answer;
    bool closes;
    // How many message boxes the close must show: 0 or 1.
    size_t messages;
};

class DocumentClose : public Document, public testing::WithParamInterface<ClosePrompt> {};

TEST_P(DocumentClose, AsksToSaveOnlyWhenModified) {
    // resetClean leaves the stack with no clean state, which marks the untitled set as modified.
    if (GetParam().modified)
        frame.screenSetDocument().undoStack().resetClean();
    // The answer is queued even in the Unmodified case. It is never asked for there, so no message
    // is recorded.
    dialogs.answers.push_back(GetParam().answer);
    EXPECT_EQ(frame.close(), GetParam().closes);
    ASSERT_EQ(dialogs.messages.size(), GetParam().messages);
    if (GetParam().messages > 0) {
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("是否要保存对未命名的更改?"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentClose,
                         testing::Values(ClosePrompt{"Unmodified", false, QMessageBox::Ok, true, 0},
                                         ClosePrompt{"Cancel", true, QMessageBox::Cancel, false, 1},
                                         ClosePrompt{"DontSave", true, QMessageBox::No, true, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Document, NewGivesAnEmptyUntitledSetAndKeepsTheClipboard) {
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("old.set"), twoScreens)));
    ScreenColours black;
    black.setValue(ScreenColour::screenBackground, 0x000000);
    controls().applyColours(black);
    // The click falls inside the first record's rect [10, 20, 210, 60], which selects that control
    // for the copy.
    click(QPoint(100, 40));
    triggerAction(frame, "editCopy"); // copy the DRO
    triggerAction(frame, "screen3");  // screen 3
    place(ControlKind::Dro, QPoint(50, 50));
    QAction* fileNew = actionNamed(frame, "fileNew");
    EXPECT_EQ(fileNew->text(), QStringLiteral("新建(&N)"));
    EXPECT_EQ(fileNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    // New must be the first entry of the first menu in the menu bar.
    EXPECT_EQ(frame.menuBar()->actions().first()->menu()->actions().first(), fileNew);

    dialogs.answers.push_back(QMessageBox::No); // do not save the changes
    // The prompt names the open file. After the answer No, the set is reset to no controls, screen
    // 1, default colours, the untitled title and an unmodified state, while the copied control
    // keeps Paste enabled.
    fileNew->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("是否要保存对old.set的更改?"));
    EXPECT_TRUE(controls().controls().empty());
    EXPECT_EQ(editor().currentScreen(), 1);
    EXPECT_EQ(frame.screenSetDocument().colours(), ScreenColours());
    EXPECT_EQ(doc().title(), QStringLiteral("未命名"));
    EXPECT_FALSE(doc().isModified());
    EXPECT_TRUE(enabled("editPaste")) << "the clipboard stays";

    dialogs.fileNames.push_back(dir.filePath(QStringLiteral("new.set")));
    triggerAction(frame, "fileSaveAs");
    EXPECT_EQ(contentsOf(dir.filePath(QStringLiteral("new.set"))).size(), 44)
        << "nothing of the old set is saved into the new one";
}

TEST_F(Document, NewCancelledAtThePromptKeepsEverything) {
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("old.set"), twoScreens)));
    place(ControlKind::Dro, QPoint(50, 50));
    dialogs.answers.push_back(QMessageBox::Cancel);
    triggerAction(frame, "fileNew");
    // The three loaded controls plus the placed DRO remain, because Cancel stops New before
    // anything is cleared.
    EXPECT_EQ(controls().size(), 4u);
    EXPECT_EQ(doc().title(), QStringLiteral("old.set"));
    EXPECT_TRUE(doc().isModified());
}
