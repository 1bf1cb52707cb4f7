#include "ScreenSetErrorText.h"

#include <QCoreApplication>

namespace ovra {

QString screenSetErrorText(const ScreenSetError& error) {
    switch (error.kind) {
    case ScreenSetError::Kind::None:
        return {};
    case ScreenSetError::Kind::UnexpectedEnd:
        return QCoreApplication::translate("ovra::ScreenSetErrorText", "意外的文件格式.");
    case ScreenSetError::Kind::BadStringLength:
        return QCoreApplication::translate("ovra::ScreenSetErrorText", "无法打开文档.");
    case ScreenSetError::Kind::FileSystem:
        return QCoreApplication::translate("ovra::ScreenSetErrorText", "无法访问文件 %1.\n%2")
            .arg(error.fileName, error.detail);
    case ScreenSetError::Kind::SaveFailed:
        // Some reasons name the file themselves; it is not named a second time.
        if (error.detail.contains(error.fileName))
            return QCoreApplication::translate("ovra::ScreenSetErrorText", "无法保存文档.\n%1")
                .arg(error.detail);
        return QCoreApplication::translate("ovra::ScreenSetErrorText", "无法保存文档.\n%1\n%2")
            .arg(error.detail, error.fileName);
    }
    return {};
}

} // namespace ovra
