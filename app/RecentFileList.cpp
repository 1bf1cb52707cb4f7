#include "RecentFileList.h"

#include <QSettings>

namespace ovra {

namespace {
const QString section = QStringLiteral("Recent File List");
QString key(int index) {
    return section + QStringLiteral("/File%1").arg(index + 1);
}
} // namespace

RecentFileList::RecentFileList(QSettings& settings) : settings(settings) {
    for (int i = 0; i < size; ++i) {
        const QString file = settings.value(key(i)).toString();
        if (!file.isEmpty() && !entries.contains(file))
            entries << file;
    }
}

void RecentFileList::add(const QString& fileName) {
    entries.removeAll(fileName);
    entries.prepend(fileName);
    while (entries.size() > size)
        entries.removeLast();
    save();
}

void RecentFileList::remove(const QString& fileName) {
    if (entries.removeAll(fileName) > 0)
        save();
}

void RecentFileList::save() {
    for (int i = 0; i < size; ++i) {
        if (i < entries.size())
            settings.setValue(key(i), entries[i]);
        else
            settings.remove(key(i));
    }
    settings.sync();
}

} // namespace ovra
