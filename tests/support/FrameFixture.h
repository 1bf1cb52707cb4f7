#pragma once

#include "DesignView.h"
#include "DocumentFiles.h"
#include "FrameCommands.h"
#include "MainWindow.h"
#include "RecentFileList.h"
#include "ScreenSetFile.h"
#include "ScreenSetJson.h"
#include "ScreenSetWriter.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace ovra::test {

// A main window on the offscreen platform with scripted dialogs and settings of its own.
class FrameFixture : public testing::Test {
protected:
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    ScriptedDialogs dialogs;
    RecentFileList recent{settings};
    MainWindow frame{settings, dialogs, recent, "windows-1252"};

    void SetUp() override {
        frame.resize(1280, 900);
        frame.show();
        frame.view().resize(1100, 800);
    }

    DesignView& view() { return frame.view(); }
    ControlSet& controls() { return frame.controls(); }
    DocumentFiles& doc() { return frame.document(); }
    bool enabled(std::string_view name) { return frame.commands().action(name)->isEnabled(); }

    void click(const QPoint& point, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers, point);
    }
    // Arms a palette button and clicks where the control goes.
    ControlRecord& place(int paletteCommand, const QPoint& at) {
        frame.runCommand(paletteCommand);
        click(at);
        return *controls().controlList.back();
    }

    // The bytes a save would write now.
    QByteArray documentBytes() {
        return ScreenSetWriter::write(controls().controlList, frame.screenSet().colours);
    }

    // Writes a screen set from the JSON form and returns its path.
    QString writeSet(const QString& name, const QByteArray& json) {
        const CodePage codePage("windows-1252");
        ScreenSetData data;
        const auto result = ScreenSetJson::pack(json, codePage, data);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        const QString path = dir.filePath(name);
        EXPECT_FALSE(ScreenSetFile::save(path, data.records, data.colours));
        return path;
    }

    static std::vector<qint32> screensShown(const ControlSet& set) {
        std::vector<qint32> shown;
        for (const auto& record : set.controlList) {
            const PreviewHandle* preview = set.previewOf(*record);
            if (preview && preview->isVisible())
                shown.push_back(record->screenNumber);
        }
        return shown;
    }
};

} // namespace ovra::test
