#pragma once

#include "ControlKind.h"
#include "ControlPalette.h"
#include "DesignScene.h"
#include "DesignView.h"
#include "DocumentFiles.h"
#include "FrameCommands.h"
#include "MainWindow.h"
#include "RecentFileList.h"
#include "ScreenSetFile.h"
#include "ScreenSetJson.h"
#include "ScreenSetWriter.h"
#include "ScriptedDialogs.h"
#include "TriggerAction.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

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
    ScreenSetDocument& controls() { return frame.screenSetDocument(); }
    ScreenEditor& editor() { return frame.editor(); }
    const ControlRecord& control(std::size_t index) { return controls().at(index); }
    ControlId idOf(const ControlRecord& record) { return controls().idOf(record); }
    // Changes a control's values as one undo step, as an editor would.
    void change(const ControlRecord& record, const std::function<void(ControlRecord&)>& how) {
        controls().changeControls(QStringLiteral("change"), {idOf(record)},
                                  [&how](std::vector<ControlRecord>& values) { how(values[0]); });
    }
    void select(std::initializer_list<const ControlRecord*> records) {
        editor().clearSelection();
        for (const ControlRecord* record : records)
            editor().addToSelection(idOf(*record));
    }
    std::vector<const ControlRecord*> selected() {
        std::vector<const ControlRecord*> records;
        for (const ControlId id : editor().selection().members())
            records.push_back(controls().find(id));
        return records;
    }
    PreviewHandle* previewOf(const ControlRecord& record) {
        return frame.designScene().previewOf(idOf(record));
    }
    DocumentFiles& doc() { return frame.document(); }
    bool enabled(const char* name) { return actionNamed(frame, name)->isEnabled(); }
    void setSnapping(bool on) {
        if (enabled("snapToGrid") && actionNamed(frame, "snapToGrid")->isChecked() != on)
            triggerAction(frame, "snapToGrid");
    }

    void click(const QPoint& point, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers, point);
    }
    // Presses the palette button of the kind: the next click on the surface places one.
    void arm(qint32 kind) { frame.paletteButtons().button(kind)->click(); }
    // Arms a palette button and clicks where the control goes.
    const ControlRecord& place(qint32 kind, const QPoint& at) {
        arm(kind);
        click(at);
        return controls().controls().back();
    }

    // The bytes a save would write now.
    QByteArray documentBytes() {
        return ScreenSetWriter::write(controls().controls(), controls().colours());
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

    std::vector<qint32> screensShown() {
        std::vector<qint32> shown;
        for (const ControlRecord& record : controls().controls()) {
            const PreviewHandle* preview = previewOf(record);
            if (preview && preview->isVisible())
                shown.push_back(record.screenNumber);
        }
        return shown;
    }
};

} // namespace ovra::test
