// The user manual from F1: in the language of the interface, at the section about the palette
// kind or property field under the mouse, holding every menu command, and a clear message when
// it is missing.
#include "UserManual.h"
#include "ControlKind.h"
#include "ControlPalette.h"
#include "DesignView.h"
#include "InLanguageFrame.h"
#include "KindRegistry.h"
#include "MainWindow.h"
#include "ManualTopic.h"
#include "ManualWindow.h"
#include "PropertyField.h"
#include "PropertyPanel.h"
#include "ScriptedDialogs.h"
#include "SelectionProperties.h"
#include "UiLanguage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

using namespace ovra;
using Language = UiLanguage::Language;

namespace {

const QString builtManual = QStringLiteral(OVRA_MANUAL_DIR);

QString manualHtml(const QString& code) {
    QFile file(builtManual + QLatin1Char('/') + code + QStringLiteral("/index.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

// What a reader sees of the page, with the markup gone.
QString manualText(const QString& code) {
    QTextDocument document;
    document.setHtml(manualHtml(code));
    return document.toPlainText();
}

// A caption as the manual writes it: no access key, no trailing dots.
QString plainCaption(QString text) {
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)"));
    static const QRegularExpression trailing(QStringLiteral("[.…\\s]+$"));
    return text.remove(accessKey).remove(QLatin1Char('&')).remove(trailing).trimmed();
}

// "File > Open" for every command of the menu and of its submenus, each under its own menu.
void collectMenuPaths(const QMenu& menu, QStringList& paths) {
    const QString title = plainCaption(menu.title());
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || action->text().isEmpty() || !action->isVisible())
            continue;
        paths << title + QStringLiteral(" > ") + plainCaption(action->text());
        if (action->menu())
            collectMenuPaths(*action->menu(), paths);
    }
}

struct LanguageCase {
    Language language;
    const char* code;
    const char* title;
};

const LanguageCase languageCases[] = {{Language::Chinese, "zh", "Ovra3Screen 用户手册"},
                                      {Language::English, "en", "Ovra3Screen User Manual"}};

} // namespace

class ManualFromF1 : public test::InLanguageFrame {
protected:
    void build(Language chosen) {
        ASSERT_NO_FATAL_FAILURE(InLanguageFrame::build(chosen));
        frame->userManual().lookIn({builtManual});
        // Within the screen: the pointer cannot go beyond it.
        frame->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*frame));
    }
    void pressF1() { QTest::keyClick(&*frame, Qt::Key_F1); }
    ManualWindow* manual() { return frame->userManual().window(); }
    int scrolledTo() { return manual()->browser().verticalScrollBar()->value(); }
};

TEST_F(ManualFromF1, OpensInTheInterfacesLanguageAtItsStart) {
    for (const LanguageCase& c : languageCases) {
        SCOPED_TRACE(c.code);
        build(c.language);
        pressF1();
        ASSERT_NE(manual(), nullptr);
        EXPECT_TRUE(manual()->isVisible());
        EXPECT_TRUE(manual()->browser().source().path().endsWith(
            QStringLiteral("/%1/index.html").arg(QLatin1String(c.code))));
        EXPECT_EQ(manual()->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(manual()->shownAnchor(), QString());
        EXPECT_EQ(scrolledTo(), 0);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(ManualFromF1, OverAPaletteKindOpensThatKindsSection) {
    build(Language::Chinese);
    for (PaletteButton* button : frame->paletteButtons().allButtons()) {
        SCOPED_TRACE(button->text().toStdString());
        QTest::mouseMove(button);
        pressF1();
        ASSERT_NE(manual(), nullptr);
        EXPECT_EQ(manual()->shownAnchor(), ManualTopic::ofKind(button->entry()));
        EXPECT_GT(scrolledTo(), 0) << "the page moved to the kind's section";
        // Closed, as a reader would, so that it covers no button.
        QTest::keyClick(manual(), Qt::Key_Escape);
        EXPECT_FALSE(manual()->isVisible());
    }
}

TEST_F(ManualFromF1, OverAFieldOrFromItsFocusOpensTheFieldsPlace) {
    build(Language::English);
    frame->paletteButtons().button(ControlKind::Dro)->click();
    QTest::mouseClick(frame->view().viewport(), Qt::LeftButton, {}, QPoint(300, 300));
    ScreenSetDocument& controls = frame->screenSetDocument();
    ASSERT_EQ(controls.controls().size(), 1u) << "a DRO was placed";
    frame->editor().clearSelection();
    frame->editor().addToSelection(controls.idOf(controls.controls().back()));
    PropertyPanel& panel = frame->propertyPanel();
    panel.refresh();
    PropertyField* format = panel.field(QString::number(ControlFields::droFormat));
    PropertyField* hotKey = panel.field(QString::number(ControlFields::hotKeyCode));
    ASSERT_TRUE(format && hotKey);

    QCoreApplication::processEvents(); // the panel lays out its new rows
    QTest::mouseMove(format);
    pressF1();
    ASSERT_NE(manual(), nullptr);
    EXPECT_EQ(manual()->shownAnchor(), QStringLiteral("kind-dro-format"));

    // With the mouse on the bare surface, the field being edited decides.
    QTest::mouseMove(frame->view().viewport(), QPoint(600, 600));
    QApplication::setActiveWindow(&*frame);
    hotKey->findChild<QLineEdit*>()->setFocus();
    ASSERT_TRUE(hotKey->isAncestorOf(QApplication::focusWidget()));
    pressF1();
    EXPECT_EQ(manual()->shownAnchor(), QStringLiteral("hot-keys"));
}

TEST_F(ManualFromF1, EveryMenuCommandIsInTheManualOfItsLanguage) {
    for (const LanguageCase& c : languageCases) {
        SCOPED_TRACE(c.code);
        build(c.language);
        const QString text = manualText(QLatin1String(c.code));
        QStringList paths;
        for (QAction* top : frame->menuBar()->actions()) {
            ASSERT_TRUE(top->menu());
            EXPECT_TRUE(text.contains(plainCaption(top->text()))) << top->text().toStdString();
            collectMenuPaths(*top->menu(), paths);
        }
        EXPECT_GT(paths.size(), 40);
        for (const QString& path : paths)
            EXPECT_TRUE(text.contains(path)) << path.toStdString();
        for (QAction* action : frame->surfaceMenu().actions()) {
            if (action->isSeparator())
                continue;
            EXPECT_TRUE(text.contains(plainCaption(action->text())))
                << action->text().toStdString();
        }
    }
}

// Every place F1 can lead to is in both manuals, so no kind or field opens the page at its top.
TEST(UserManualAnchors, EveryKindAndFieldTopicIsInBothLanguages) {
    QStringList topics;
    for (const KindEntry& kind : KindRegistry::entries()) {
        topics << ManualTopic::ofKind(kind);
        PropertyRows rows = kind.properties();
        const PropertyRows common = SelectionProperties::commonRows();
        rows.insert(rows.end(), common.begin(), common.end());
        for (const PropertyRow& row : rows)
            topics << ManualTopic::ofField(kind, row);
    }
    topics.removeDuplicates();
    EXPECT_GE(topics.size(), 18);
    for (const char* code : {"zh", "en"}) {
        const QString html = manualHtml(QLatin1String(code));
        for (const QString& topic : topics) {
            EXPECT_FALSE(topic.isEmpty());
            EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(topic)))
                << code << ": " << topic.toStdString();
        }
    }
}

TEST_F(ManualFromF1, AMissingManualSaysWhereItLooked) {
    build(Language::English);
    const QString nowhere = dir.filePath(QStringLiteral("no-manual"));
    frame->userManual().lookIn({nowhere});
    pressF1();
    EXPECT_EQ(manual(), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(nowhere + "/en")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("The user manual")))
        << dialogs.messages[0].text.toStdString();
}

// Closed by the reader, or still open as the program quits: the next run opens it as large.
TEST_F(ManualFromF1, OpensAsLargeAsTheReaderLeftIt) {
    for (const bool closedFirst : {true, false}) {
        SCOPED_TRACE(closedFirst ? "closed" : "open at quit");
        const QSize left = closedFirst ? QSize(610, 470) : QSize(640, 500);
        build(Language::English);
        pressF1();
        ASSERT_NE(manual(), nullptr);
        manual()->resize(left);
        if (closedFirst)
            QTest::keyClick(manual(), Qt::Key_Escape);
        build(Language::English); // the frame before it goes, with its manual
        pressF1();
        ASSERT_NE(manual(), nullptr);
        EXPECT_EQ(manual()->size(), left);
    }
}

TEST(UserManualPlace, TheInstalledManualLiesBesideTheProgramsFolder) {
    const QStringList folders = UserManual::installedFolders();
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(folders[0], QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../share/doc/ovra3screen/manual")));
}
