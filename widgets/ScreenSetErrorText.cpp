#include "ScreenSetErrorText.h"

namespace ovra {

QString screenSetErrorText(const ScreenSetError& error) {
    switch (error.kind) {
    case ScreenSetError::Kind::None:
        return {};
    case ScreenSetError::Kind::UnexpectedEnd:
        return QStringLiteral("意外的文件格式.");
    case ScreenSetError::Kind::BadStringLength:
        return QStringLiteral("无法打开文档.");
    case ScreenSetError::Kind::FileSystem:
        return QStringLiteral("无法访问文件 %1.\n%2").arg(error.fileName, error.detail);
    case ScreenSetError::Kind::SaveFailed:
        return QStringLiteral("无法保存文档.\n%1\n%2").arg(error.detail, error.fileName);
    }
    return {};
}

} // namespace ovra
