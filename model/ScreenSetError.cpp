/*
 * Turns an error kind into the text shown to the user, filling in the file name and detail for
 * file-system and save failures.
 */
#include "ScreenSetError.h"

namespace ovra {

QString ScreenSetError::message() const {
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::UnexpectedEnd:
        return QStringLiteral("意外的文件格式.");
    case Kind::BadStringLength:
        return QStringLiteral("无法打开文档.");
    case Kind::FileSystem:
        return QStringLiteral("无法访问文件 %1.\n%2").arg(fileName, detail);
    case Kind::SaveFailed:
        return QStringLiteral("无法保存文档.\n%1\n%2").arg(detail, fileName);
    }
    // Reached only by a kind value outside the listed enumerators.
    return {};
}

} // namespace ovra
