#pragma once

#include <QStringList>

class QSettings;

namespace ovra {

// The four most recently used screen sets, newest first, kept in the settings under
// "Recent File List"/"File1".."File4" and written whenever the list changes.
class RecentFileList {
public:
    static constexpr int size = 4;

    explicit RecentFileList(QSettings& settings);

    const QStringList& files() const { return entries; }
    void add(const QString& fileName);
    void remove(const QString& fileName);

private:
    void save();

    QSettings& settings;
    QStringList entries;
};

} // namespace ovra
