#include "KindEditing.h"

#include "CodePage.h"
#include "DialogRunner.h"

namespace ovra {

QString KindEditing::shown(const QByteArray& bytes) const {
    return codePage.decode(bytes);
}

QByteArray KindEditing::takenBack(const QByteArray& original, const QString& text) const {
    return text == shown(original) ? original : codePage.encode(text);
}

Rect KindEditing::positionFrom(const PositionLockFields& fields, const ControlRecord& record) {
    PositionLockFields::Values original;
    original.setFrom(record.rect);
    return fields.values() == original ? record.rect : fields.rect();
}

Rect KindEditing::withOriginalSize(const Rect& rect, bool originalSize, const QSize& imageSize) {
    if (!originalSize || !imageSize.isValid())
        return rect;
    return Rect::fromSize(rect.left, rect.top, imageSize.width(), imageSize.height());
}

int KindEditing::runModal(QDialog& dialog) {
    return runner.runModal(dialog);
}

} // namespace ovra
