#pragma once

#include <QString>

#include <optional>

namespace ovra {

// Where a bitmap named in a record lives: the "Bitmaps" folder beside the screen-set file.
namespace BitmapPath {

// The path as the controller composes it, folder + "\Bitmaps\" + name. Its text decides how
// the file is read: one holding a lower-case "bmp" anywhere is read as a BMP.
QString composed(const QString& screenSetFolder, const QString& name);
bool takesBmpRoute(const QString& composedPath);

// The file to open on this machine. Names are stored with backslashes because the controller
// reads them; here they become separators, and each component below the screen-set folder,
// "Bitmaps" included, is matched without regard to case where the exact one is missing, so
// sets copied from a Windows controller find their images. Below a component that matches
// nothing the rest is taken as it stands: nothing can be found inside a missing folder. A name
// longer than a path can be is not looked up at all.
QString resolve(const QString& screenSetFolder, const QString& name);

// Whether a name is longer than any path a file system opens (PATH_MAX, 4096 bytes on Linux),
// so it names no file; that also bounds its components, and the cost of resolving it.
bool isLongerThanAnyPath(const QString& name);

// The canonical path of the file a record names, only when it exists and lies inside the set's
// Bitmaps folder: a name that climbs out with "..", an absolute name and a symbolic link that
// points elsewhere are refused, so a set cannot make the designer read any other file.
std::optional<QString> resolveInside(const QString& screenSetFolder, const QString& name);

// Where "bitmaps\" (any case; "/" also accepted off Windows) first ends in a full path, or -1.
qsizetype findBitmapsRelativeName(const QString& path);
// The name stored for a chosen file: the part below that folder, with "\" between sub-folders.
QString relativeName(const QString& path, qsizetype start);

} // namespace BitmapPath

} // namespace ovra
