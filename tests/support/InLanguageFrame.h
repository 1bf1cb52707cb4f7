#pragma once

#include "MainWindow.h"
#include "RecentFileList.h"
#include "ScriptedDialogs.h"
#include "UiLanguage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

namespace ovra::test {

// A main window built after a language was installed, as the application builds it.
class InLanguageFrame : public testing::Test {
protected:
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    ScriptedDialogs dialogs;
    RecentFileList recent{settings};
    UiLanguage language;
    std::optional<MainWindow> frame;

    void build(UiLanguage::Language chosen) {
        frame.reset();
        ASSERT_TRUE(language.install(*QCoreApplication::instance(), chosen));
        frame.emplace(settings, dialogs, recent, "windows-1252");
    }
};

} // namespace ovra::test
