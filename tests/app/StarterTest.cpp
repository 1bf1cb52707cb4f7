// 文件 > 从模板新建…: the starters listed, one opened as an untitled set with its images, and
// saved with the files it brings.
#include "FrameFixture.h"
#include "StarterDialog.h"
#include "TestFiles.h"

#include "MachinePanel.h"
#include "ScreenSizeMenu.h"
#include "TrialRunWindow.h"
#include "TrialView.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUndoStack>

namespace ovra {
namespace {

using test::contentsOf;
using test::triggerAction;

const QString startersRoot = QStringLiteral(OVRA_STARTERS_ROOT);

QString builtInSet(const char* folder, const char* set) {
    return QDir(startersRoot)
        .filePath(QLatin1String(folder) + QLatin1Char('/') + QLatin1String(set));
}

class Starters : public test::FrameFixture {
protected:
    QString userFolder;

    void SetUp() override {
        FrameFixture::SetUp();
        userFolder = dir.filePath(QStringLiteral("templates"));
        ASSERT_TRUE(QDir().mkpath(userFolder + QStringLiteral("/shop")));
        frame.starterCatalog().setFolders(startersRoot, userFolder);
    }

    // A user template of one label in the folder "shop".
    QString addUserTemplate() {
        const QString made = writeSet(
            QStringLiteral("own"),
            R"({"controls": [{"kind": 7, "screenNumber": 1, "labelText": "Shop", "rect": [10, 10, 110, 30]}]})");
        const QString path = userFolder + QStringLiteral("/shop/own");
        EXPECT_TRUE(QFile::rename(made, path));
        return path;
    }

    static QListWidget& listOf(QDialog& dialog) {
        return *dialog.findChild<QListWidget*>(QStringLiteral("starterList"));
    }
    static QPushButton& button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
        return *dialog.findChild<QDialogButtonBox*>()->button(which);
    }
    static QString previewText(QDialog& dialog) {
        return dialog.findChild<QLabel*>(QStringLiteral("starterPreview"))->text();
    }
    // Clicks the row whose caption holds `text`, as a user picks it.
    static bool clickRow(QDialog& dialog, const QString& text) {
        QListWidget& list = listOf(dialog);
        const QList<QListWidgetItem*> items = list.findItems(text, Qt::MatchContains);
        if (items.isEmpty())
            return false;
        list.scrollToItem(items.front());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(items.front()).center());
        return list.currentItem() == items.front();
    }

    // Runs 从模板新建… with the dialog shown, handled by `use`.
    void chooseStarter(const std::function<int(QDialog&)>& use) {
        dialogs.dialogHandlers.push_back([use](QDialog& dialog) {
            dialog.show();
            return use(dialog);
        });
        triggerAction(frame, "fileNewFromTemplate");
    }
    // Picks the row and presses OK.
    void open(const QString& rowText) {
        chooseStarter([rowText](QDialog& dialog) {
            EXPECT_TRUE(clickRow(dialog, rowText)) << rowText.toStdString();
            QTest::mouseClick(&button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
            return dialog.result();
        });
    }
};

TEST_F(Starters, DialogListsTheBuiltInAndTheUserTemplatesAndNamesTheUserFolder) {
    addUserTemplate();
    QStringList rows;
    QString note;
    chooseStarter([&](QDialog& dialog) {
        for (int row = 0; row < listOf(dialog).count(); ++row)
            rows << listOf(dialog).item(row)->text();
        note = dialog.findChild<QLabel*>(QStringLiteral("userFolderNote"))->text();
        return QDialog::Rejected;
    });
    EXPECT_EQ(rows, QStringList({QStringLiteral("内置: 两轴车床 (1024×768)"),
                                 QStringLiteral("内置: 两轴车床 (1280×1024)"),
                                 QStringLiteral("内置: 三轴铣床 (1024×768)"),
                                 QStringLiteral("内置: 三轴铣床 (1280×1024)"),
                                 QStringLiteral("我的模板: shop/own")}));
    EXPECT_TRUE(note.contains(QDir::toNativeSeparators(userFolder))) << note.toStdString();
}

struct StarterCase {
    const char* row;
    const char* folder;
    const char* set;
    QSize size;
};

class EachStarter : public Starters, public testing::WithParamInterface<StarterCase> {};

TEST_P(EachStarter, OpensAsAnUnmodifiedUntitledSetOfItsControlsAndSize) {
    const StarterCase& starter = GetParam();
    ScreenSetData expected;
    ASSERT_FALSE(ScreenSetFile::load(builtInSet(starter.folder, starter.set),
                                     CodePage("windows-1252"), expected));
    QString sizeShown;
    chooseStarter([&](QDialog& dialog) {
        EXPECT_TRUE(clickRow(dialog, QString::fromUtf8(starter.row)));
        sizeShown = dialog.findChild<QLabel*>(QStringLiteral("starterSize"))->text();
        QTest::mouseClick(&button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        return dialog.result();
    });
    EXPECT_EQ(
        sizeShown,
        QStringLiteral("屏幕尺寸: %1 × %2").arg(starter.size.width()).arg(starter.size.height()));
    EXPECT_TRUE(doc().pathName().isEmpty());
    EXPECT_EQ(doc().title(), DocumentFiles::untitledName());
    EXPECT_EQ(documentBytes(), ScreenSetWriter::write(expected.records, expected.colours));
    EXPECT_EQ(frame.screenSizes().current(), starter.size);
    EXPECT_EQ(view().designScene().screenFrame(), starter.size);
    EXPECT_EQ(controls().undoStack().count(), 0);
    EXPECT_FALSE(doc().isModified());
}

INSTANTIATE_TEST_SUITE_P(
    BuiltIn, EachStarter,
    testing::Values(StarterCase{"三轴铣床 (1024×768)", "mill-1024x768", "mill", {1024, 768}},
                    StarterCase{"三轴铣床 (1280×1024)", "mill-1280x1024", "mill", {1280, 1024}},
                    StarterCase{"两轴车床 (1024×768)", "lathe-1024x768", "lathe", {1024, 768}},
                    StarterCase{"两轴车床 (1280×1024)", "lathe-1280x1024", "lathe", {1280, 1024}}));

TEST_F(Starters, CancelChangesNothing) {
    place(ControlKind::Label, QPoint(100, 100));
    const QByteArray before = documentBytes();
    chooseStarter([](QDialog& dialog) {
        clickRow(dialog, QStringLiteral("两轴车床 (1024×768)"));
        QTest::mouseClick(&button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        return dialog.result();
    });
    EXPECT_EQ(documentBytes(), before);
    EXPECT_TRUE(doc().isModified());
    EXPECT_TRUE(dialogs.messages.empty()); // not even the offer to save
    EXPECT_EQ(frame.screenSizes().current(), ScreenSizeMenu::defaultSize);
}

// The cycle-start button of the mill's run screen is drawn from its green image, found in the
// starter's own folder while the set has none.
TEST_F(Starters, ImagesShowFromTheStarterBeforeSaving) {
    open(QStringLiteral("三轴铣床 (1024×768)"));
    triggerAction(frame, "screen1");
    const auto start =
        std::find_if(controls().controls().begin(), controls().controls().end(),
                     [](const ControlRecord& record) {
                         return record.bitmapName == "start.bmp" && record.screenNumber == 1;
                     });
    ASSERT_NE(start, controls().controls().end());
    const QImage screen = view().designScene().renderArea(QSize(1024, 768));
    // Low on the face, below the caption: the face's own colour.
    const QColor face = screen.pixelColor(start->rect.left + 8, start->rect.bottom - 8);
    EXPECT_GT(face.green(), 90);
    EXPECT_GT(face.green(), face.red() + 40);
    EXPECT_GT(face.green(), face.blue() + 40);
}

// Before it is saved, a starter's trial runs with the starter's OEM actions: its navigation
// buttons switch screens. Its tables are not written back beside the starter.
TEST_F(Starters, TrialBeforeSavingNavigatesWithTheStartersActions) {
    open(QStringLiteral("三轴铣床 (1024×768)"));
    ASSERT_TRUE(controls().undoStack().isClean());
    const auto mdiJog =
        std::find_if(controls().controls().begin(), controls().controls().end(),
                     [](const ControlRecord& record) {
                         return record.buttonName == "MDI / Jog" && record.screenNumber == 0;
                     });
    ASSERT_NE(mdiJog, controls().controls().end());
    const QPoint centre((mdiJog->rect.left + mdiJog->rect.right) / 2,
                        (mdiJog->rect.top + mdiJog->rect.bottom) / 2);
    triggerAction(frame, "runTrial");
    TrialRunWindow* trial = frame.trialRun();
    ASSERT_NE(trial, nullptr);
    ASSERT_EQ(trial->shownScreen(), 1);
    QTest::mouseClick(trial->view().viewport(), Qt::LeftButton, {},
                      trial->view().mapFromScene(QPointF(centre)));
    trial->advance(0.02);
    EXPECT_EQ(trial->shownScreen(), 2);
    EXPECT_FALSE(trial->machinePanel().saveOemTables()) << "nothing is written beside the starter";
    trial->close();
}

TEST_F(Starters, SavingCopiesTheBitmapsTheSimulationAndItsToolFileBesideTheSet) {
    open(QStringLiteral("两轴车床 (1024×768)"));
    const QString saved = dir.filePath(QStringLiteral("out/myLathe"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("out"))));
    dialogs.fileNames.push_back(saved);
    triggerAction(frame, "fileSave");
    ASSERT_EQ(doc().pathName(), saved);
    const QString source = builtInSet("lathe-1024x768", "lathe");
    const QDir from = QFileInfo(source).dir();
    const QDir to = QFileInfo(saved).dir();
    for (const char* bitmap : {"logo.bmp", "start.bmp", "hold.bmp", "stop.bmp", "reset.bmp"}) {
        const QString name = QStringLiteral("Bitmaps/") + QLatin1String(bitmap);
        EXPECT_EQ(contentsOf(to.filePath(name)), contentsOf(from.filePath(name))) << bitmap;
    }
    EXPECT_EQ(contentsOf(saved + QStringLiteral(".simulation.json")),
              contentsOf(source + QStringLiteral(".simulation.json")));
    EXPECT_EQ(contentsOf(to.filePath(QStringLiteral("tools.txt"))),
              contentsOf(from.filePath(QStringLiteral("tools.txt"))));
    EXPECT_FALSE(doc().isModified());
    EXPECT_TRUE(dialogs.messages.empty());
}

// A different image already beside the saved set is replaced only when the user says so.
class ExistingImage : public Starters, public testing::WithParamInterface<bool> {};

TEST_P(ExistingImage, IsReplacedOnlyWhenTheUserAgrees) {
    const bool agree = GetParam();
    const QString folder = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Bitmaps")));
    const QString theirs = folder + QStringLiteral("/Bitmaps/start.bmp");
    ASSERT_TRUE(test::writeFile(theirs, "their own picture"));
    const QString ours = builtInSet("mill-1024x768", "Bitmaps/start.bmp");
    // Identical files are no question: this one is already there as the starter has it.
    ASSERT_TRUE(QFile::copy(builtInSet("mill-1024x768", "Bitmaps/stop.bmp"),
                            folder + QStringLiteral("/Bitmaps/stop.bmp")));
    open(QStringLiteral("三轴铣床 (1024×768)"));
    dialogs.fileNames.push_back(folder + QStringLiteral("/mill"));
    dialogs.answers.push_back(agree ? QMessageBox::Yes : QMessageBox::No);
    triggerAction(frame, "fileSave");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(theirs)));
    EXPECT_FALSE(dialogs.messages[0].text.contains(QStringLiteral("stop.bmp")));
    EXPECT_EQ(contentsOf(theirs), agree ? contentsOf(ours) : QByteArray("their own picture"));
    // The others are copied either way.
    EXPECT_EQ(contentsOf(folder + QStringLiteral("/Bitmaps/hold.bmp")),
              contentsOf(builtInSet("mill-1024x768", "Bitmaps/hold.bmp")));
}

INSTANTIATE_TEST_SUITE_P(Answer, ExistingImage, testing::Bool());

TEST_F(Starters, BrokenUserTemplateSaysWhyAndCannotBeChosen) {
    const QString broken = userFolder + QStringLiteral("/broken");
    ASSERT_TRUE(test::writeFile(broken, "not a screen set at all, just words\n"));
    place(ControlKind::Label, QPoint(100, 100));
    const QByteArray before = documentBytes();
    QString shown;
    bool okEnabled = true;
    chooseStarter([&](QDialog& dialog) {
        EXPECT_TRUE(clickRow(dialog, QStringLiteral("我的模板: broken")));
        shown = previewText(dialog);
        okEnabled = button(dialog, QDialogButtonBox::Ok).isEnabled();
        QTest::mouseClick(&button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        QTest::keyClick(&listOf(dialog), Qt::Key_Return);
        return dialog.result();
    });
    EXPECT_TRUE(
        shown.startsWith(QStringLiteral("无法读取模板 ") + QDir::toNativeSeparators(broken)))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("意外的文件格式"))) << shown.toStdString();
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(documentBytes(), before);
    EXPECT_TRUE(doc().isModified());
}

} // namespace
} // namespace ovra
