#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ovra {

// The image files that controls taken from another set name, found in that set's Bitmaps
// folder, and where each goes in this set's: the file of that name already there (in any
// letter case) or a new one. Nothing outside either Bitmaps folder is read or written.
class BitmapTransfer {
public:
    struct File {
        enum class State {
            New,       // nothing of that name here yet
            Same,      // a file of that name with the same bytes: nothing to do
            Different, // a file of that name with other bytes: the user decides
        };
        QString name; // as the controls name it
        QString source;
        QString target;
        State state = State::New;
    };

    // One entry per distinct name; `missing` gets the names the other set does not hold and
    // those that could only be written outside this set's Bitmaps folder.
    static std::vector<File> plan(const QStringList& names, const QString& fromSetFolder,
                                  const QString& toSetFolder, QStringList& missing);
    // Writes the file's bytes to its target, making the folders it needs; the old file stays
    // whole when writing fails. An empty string on success, else the reason.
    static QString copy(const File& file);
    static bool sameBytes(const QString& a, const QString& b);

private:
    static bool writableInside(const QString& target, const QString& toSetFolder);
};

} // namespace ovra
