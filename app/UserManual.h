#pragma once

#include "ManualWindow.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QSettings;

namespace ovra {

class DialogRunner;

// 帮助 > 用户手册 (F1): finds the manual in the language of the interface and opens it in
// its window, at the section about what the mouse is over or the field being edited.
class UserManual : public QObject {
    Q_OBJECT
public:
    UserManual(DialogRunner& runner, QSettings& settings, QWidget* owner);

    // Where an installed program finds it: share/doc/ovra3screen/manual beside its bin folder,
    // which the build tree mirrors.
    static QStringList installedFolders();
    // The folders to look in, the first holding the manual winning.
    void lookIn(const QStringList& folders) { searched = folders; }
    const QStringList& folders() const { return searched; }

    // "zh" or "en": the manual's language is the interface's.
    static QString language();
    // The page in the language of the interface; empty when no folder holds one.
    QString page() const;

    // Opens the manual at the anchor, or at its start; without a manual, says where it looked.
    bool open(const QString& anchor = {});
    // Opens it at the topic of the widget under the mouse, else of the one with the focus.
    bool openForContext();
    // The anchor a widget or the nearest of its parents names; empty when none does.
    static QString topicOf(const QWidget* widget);

    ManualWindow* window() const { return shown; }

private:
    static QWidget* widgetUnderMouse();

    DialogRunner& runner;
    QSettings& settings;
    QWidget* owner;
    QStringList searched;
    QPointer<ManualWindow> shown;
};

} // namespace ovra
