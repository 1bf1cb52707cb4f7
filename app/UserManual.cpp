#include "UserManual.h"

#include "DialogRunner.h"
#include "ManualTopic.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ovra {

UserManual::UserManual(DialogRunner& runner, QSettings& settings, QWidget* owner)
    : QObject(owner), runner(runner), settings(settings), owner(owner),
      searched(installedFolders()) {}

QStringList UserManual::installedFolders() {
    const QDir programs(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(programs.filePath(QStringLiteral("../share/doc/ovra3screen/manual")))};
}

// The translation of the interface says which language it speaks.
QString UserManual::language() {
    return tr("zh", "the code of the language the user manual is opened in");
}

QString UserManual::page() const {
    for (const QString& folder : searched) {
        const QString path = QDir(folder).filePath(language() + QStringLiteral("/index.html"));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool UserManual::open(const QString& anchor) {
    const QString path = page();
    if (path.isEmpty()) {
        QStringList places;
        for (const QString& folder : searched)
            places << QDir::toNativeSeparators(QDir(folder).filePath(language()));
        runner.showMessage(
            owner, tr("找不到用户手册。查找过以下位置:\n%1").arg(places.join(QLatin1Char('\n'))),
            DialogRunner::applicationTitle(), QMessageBox::Warning, QMessageBox::Ok);
        return false;
    }
    if (!shown)
        shown = new ManualWindow(settings, owner);
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    shown->showPage(url);
    return true;
}

bool UserManual::openForContext() {
    QString topic = topicOf(widgetUnderMouse());
    if (topic.isEmpty())
        topic = topicOf(QApplication::focusWidget());
    return open(topic);
}

QString UserManual::topicOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QString topic = widget->property(ManualTopic::property).toString();
        if (!topic.isEmpty())
            return topic;
        if (widget->isWindow())
            break;
    }
    return {};
}

QWidget* UserManual::widgetUnderMouse() {
    return QApplication::widgetAt(QCursor::pos());
}

} // namespace ovra
