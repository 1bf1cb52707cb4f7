// Two designers with the same file open: what one saves is never lost to the other unasked.
#include "CaseName.h"
#include "FileChangeWatch.h"
#include "FrameFixture.h"
#include "TestFiles.h"

#include <QDir>
#include <QSignalSpy>

using namespace ovra;
using ovra::test::contentsOf;
using ovra::test::FrameFixture;
using ovra::test::ScriptedDialogs;
using ovra::test::triggerAction;

namespace {

const QByteArray oneDro = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "rect": [10, 20, 210, 60]}]})";

} // namespace

class ChangedOnDisk : public FrameFixture {
protected:
    ScriptedDialogs otherDialogs;
    MainWindow other{settings, otherDialogs, recent, "windows-1252"};
    QString path;

    void SetUp() override {
        FrameFixture::SetUp();
        other.resize(1280, 900);
        other.show();
        path = writeSet(QStringLiteral("shared.set"), oneDro);
        ASSERT_TRUE(doc().openDocument(path));
        ASSERT_TRUE(other.document().openDocument(path));
    }

    // The other designer adds a control and saves: a real write over the shared file.
    QByteArray otherDesignerSaves(const QPoint& at) {
        other.paletteButtons().button(ControlKind::Dro)->click();
        other.view().placeAt(at);
        triggerAction(other, "fileSave");
        EXPECT_FALSE(other.document().isModified());
        return contentsOf(path);
    }

    // Both designers look at the file now, as the system's signal would have them do.
    void bothLook() {
        doc().fileWatch().lookNow();
        other.document().fileWatch().lookNow();
    }
};

struct SaveAnswer {
    const char* what;
    QMessageBox::StandardButton answer;
    bool fileHoldsOurs;
    bool savedElsewhere;
};

class ChangedOnDiskSave : public ChangedOnDisk, public testing::WithParamInterface<SaveAnswer> {};

// Designer A edits while B saves; A's save then asks instead of overwriting B's work.
TEST_P(ChangedOnDiskSave, AsksBeforeOverwritingAnotherSave) {
    place(ControlKind::Dro, QPoint(300, 300));
    const QByteArray theirs = otherDesignerSaves(QPoint(400, 100));
    bothLook();
    EXPECT_TRUE(dialogs.messages.empty()) << "a modified set is not offered to be reloaded";
    EXPECT_TRUE(otherDialogs.messages.empty()) << "a designer's own save is no change";

    const QByteArray ours = documentBytes();
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.set"));
    dialogs.answers.push_back(GetParam().answer);
    dialogs.fileNames.push_back(elsewhere);
    triggerAction(frame, "fileSave");

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("文件 %1 在打开或上次保存后已被其他程序更改.\n\n"
                             "是: 覆盖磁盘上的文件\n否: 另存为其他文件\n取消: 不保存")
                  .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(dialogs.messages[0].buttons,
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(contentsOf(path), GetParam().fileHoldsOurs ? ours : theirs);
    EXPECT_EQ(QFileInfo::exists(elsewhere), GetParam().savedElsewhere);
    if (GetParam().savedElsewhere) {
        EXPECT_EQ(contentsOf(elsewhere), ours);
    }
    const bool saved = GetParam().fileHoldsOurs || GetParam().savedElsewhere;
    EXPECT_EQ(doc().isModified(), !saved);

    if (saved) { // once saved, saving again asks nothing
        place(ControlKind::Dro, QPoint(500, 300));
        triggerAction(frame, "fileSave");
        EXPECT_EQ(dialogs.messages.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedOnDiskSave,
                         testing::Values(SaveAnswer{"Overwrite", QMessageBox::Yes, true, false},
                                         SaveAnswer{"SaveAs", QMessageBox::No, false, true},
                                         SaveAnswer{"Cancel", QMessageBox::Cancel, false, false}),
                         ovra::test::NameFromWhat());

// An unmodified designer is offered the other's saves, each time: an atomic save replaces the
// file, and the watch must follow the name, not the old file. The offers come from the
// system's own signals: each is waited for as a signal, not for a time.
TEST_F(ChangedOnDisk, UnmodifiedSetIsOfferedEachNewVersion) {
    dialogs.answers = {QMessageBox::Yes, QMessageBox::No};
    QSignalSpy offers(&doc().fileWatch(), &FileChangeWatch::changed);
    const QByteArray first = otherDesignerSaves(QPoint(400, 100));
    ASSERT_TRUE(offers.wait(10000));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("文件 %1 已被其他程序更改.\n是否重新载入?")
                                            .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(documentBytes(), first) << "reloaded";
    EXPECT_FALSE(doc().isModified());

    const QByteArray second = otherDesignerSaves(QPoint(400, 200));
    ASSERT_TRUE(offers.wait(10000));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(documentBytes(), first) << "declined: the set stays as it was";
    bothLook();
    EXPECT_EQ(dialogs.messages.size(), 2u) << "one version is offered once";
    EXPECT_TRUE(otherDialogs.messages.empty());
    EXPECT_NE(second, first);
}

// A version that cannot be read leaves the open set as it was.
TEST_F(ChangedOnDisk, FailedReloadKeepsTheSet) {
    const QByteArray before = documentBytes();
    dialogs.answers = {QMessageBox::Yes};
    ASSERT_TRUE(ovra::test::writeFile(path, QByteArray("\x02\x00\x00\x00\x01", 5)));
    doc().fileWatch().lookNow();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("意外的文件格式."));
    EXPECT_EQ(documentBytes(), before);
    EXPECT_EQ(doc().title(), QStringLiteral("shared.set"));
    EXPECT_FALSE(doc().isModified());
}
