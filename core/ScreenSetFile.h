#pragma once

#include "ControlView.h"
#include "ScreenSetData.h"
#include "ScreenSetError.h"

#include <QByteArray>
#include <QString>

namespace ovra {

class CodePage;

// Screen-set files on disk. Saving goes through a temporary file that replaces the old one
// only when everything was written, so a failed save never harms the file; a device, a pipe or
// a folder is never replaced.
class ScreenSetFile {
public:
    // Only regular files up to RegularFile::screenSetLimit are read.
    static ScreenSetError readBytes(const QString& path, QByteArray& bytes);
    static ScreenSetError load(const QString& path, const CodePage& codePage, ScreenSetData& into);
    // Loads a set whose code page nobody fixed, in the page its own texts suggest, else in
    // `fallback`; `used` names the page it was read in.
    static ScreenSetError loadGuessingCodePage(const QString& path, const QByteArray& fallback,
                                               ScreenSetData& into, QByteArray& used);
    static ScreenSetError saveBytes(const QString& path, const QByteArray& bytes);
    static ScreenSetError save(const QString& path, ControlView records,
                               const ScreenColours& colours);
    // The folder of a screen-set file with a trailing separator.
    static QString folderOf(const QString& path);
};

} // namespace ovra
