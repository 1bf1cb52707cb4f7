// The language of the interface: how it is chosen, the English texts, Qt's own dialogs in the
// same language, and the menu that remembers the choice.
#include "ControlPalette.h"
#include "DroSettingsDialog.h"
#include "InLanguageFrame.h"
#include "IntegerEdit.h"
#include "LanguageMenu.h"
#include "LedSettingsDialog.h"
#include "MainWindow.h"
#include "OutlineDock.h"
#include "PropertyPanel.h"
#include "RecentFileList.h"
#include "ScriptedDialogs.h"
#include "UiLanguage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

using namespace ovra;
using Language = UiLanguage::Language;

namespace {
struct ResolveCase {
    const char* what;
    QString commandLine;
    QString remembered;
    QLocale locale;
    Language expected;
};
} // namespace

TEST(UiLanguage, CommandLineThenMenuChoiceThenLocale) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QLocale taiwan(QLocale::Chinese, QLocale::Taiwan);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const ResolveCase cases[] = {
        {"a Chinese locale", {}, {}, chinese, Language::Chinese},
        {"any zh locale", {}, {}, taiwan, Language::Chinese},
        {"an English locale", {}, {}, english, Language::English},
        {"any other locale", {}, {}, german, Language::English},
        {"the menu's choice beats the locale", {}, "en", chinese, Language::English},
        {"the command line beats the menu", "zh", "en", english, Language::Chinese},
        {"an unknown remembered value is ignored", {}, "fr", chinese, Language::Chinese},
        {"an unknown option is ignored", "xx", {}, english, Language::English},
    };
    QTemporaryDir dir;
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        settings.clear();
        if (!c.remembered.isEmpty())
            settings.setValue(QStringLiteral("Preferences/language"), c.remembered);
        EXPECT_EQ(UiLanguage::resolve(c.commandLine, settings, c.locale), c.expected);
    }
}

class InLanguage : public test::InLanguageFrame {
protected:
    QStringList menuTitles() {
        QStringList titles;
        for (QAction* action : frame->menuBar()->actions())
            titles << action->text();
        return titles;
    }
};

TEST_F(InLanguage, EnglishTranslatesMenusDocksPaletteAndDialogs) {
    build(Language::English);
    EXPECT_EQ(menuTitles(), (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                         QStringLiteral("&View"), QStringLiteral("&Code Page"),
                                         QStringLiteral("&Run"), QStringLiteral("&Help")}));
    EXPECT_EQ(frame->propertyPanel().windowTitle(), QStringLiteral("Properties"));
    EXPECT_EQ(frame->findChild<OutlineDock*>()->windowTitle(), QStringLiteral("Controls"));
    QStringList palette;
    for (const QPushButton* button :
         frame->findChildren<ControlPalette*>().value(0)->findChildren<QPushButton*>())
        palette << button->text();
    EXPECT_TRUE(palette.contains(QStringLiteral("Bitmap Button")))
        << palette.join(',').toStdString();
    DroSettingsDialog dro(dialogs);
    EXPECT_TRUE(dro.windowTitle().startsWith(QStringLiteral("DRO Settings")));
    EXPECT_EQ(DroSettingsDialog::functionChoices().value(17), QStringLiteral("Spindle Speed"));
}

TEST_F(InLanguage, ChineseAlsoTranslatesQtsOwnDialogs) {
    build(Language::Chinese);
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    EXPECT_NE(cancel, QStringLiteral("Cancel")) << "a message box's buttons speak Chinese too";
}

struct LanguageCase {
    Language language;
    QString menu;
    QString dialogTitle;
    QString message;
};

// A menu, a dialog title and a message, in each language.
TEST_F(InLanguage, MenuDialogAndMessageFollowTheLanguage) {
    const LanguageCase cases[] = {
        {Language::Chinese, QStringLiteral("文件(&F)"), QStringLiteral("LED 设置"),
         QStringLiteral("请输入一个整数.")},
        {Language::English, QStringLiteral("&File"), QStringLiteral("LED Settings"),
         QStringLiteral("Please enter an integer.")},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(UiLanguage::code(c.language).toStdString());
        frame.reset();
        build(c.language);
        EXPECT_EQ(menuTitles().value(0), c.menu);
        EXPECT_EQ(LedSettingsDialog(dialogs).windowTitle(), c.dialogTitle);
        IntegerEdit edit;
        edit.setText(QStringLiteral("x"));
        dialogs.messages.clear();
        EXPECT_FALSE(edit.takeValue(dialogs));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
    }
}

TEST_F(InLanguage, TheMenuRemembersTheChoiceForTheNextStart) {
    build(Language::Chinese);
    LanguageMenu& menu = frame->languageMenu();
    menu.showCurrent(Language::Chinese);
    menu.actionFor(Language::English)->trigger();
    EXPECT_EQ(settings.value(QStringLiteral("Preferences/language")).toString(), "en");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("界面语言将在下次启动时更改."));
    menu.actionFor(Language::Chinese)->trigger();
    EXPECT_EQ(settings.value(QStringLiteral("Preferences/language")).toString(), "zh");
    EXPECT_EQ(dialogs.messages.size(), 1u) << "choosing the language in use needs no notice";
}
