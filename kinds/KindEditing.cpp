#include "KindEditing.h"

#include "BitmapLoader.h"
#include "CodePage.h"
#include "ControlFields.h"
#include "DialogRunner.h"
#include "ScreenSetContext.h"

namespace ovra {

KindEditing::KindEditing(DialogRunner& runner, QWidget* dialogParent,
                         const ScreenSetContext& context)
    : runner(runner), dialogParent(dialogParent), codePage(context.codePage), context(context) {}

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

QSize KindEditing::naturalSize(const QByteArray& bitmapName) const {
    if (bitmapName.isEmpty())
        return {};
    BitmapLoader loader;
    return loader.load(context.screenSetFolder, shown(bitmapName)).originalSize();
}

Rect KindEditing::withOriginalSize(const Rect& rect, bool originalSize, const QSize& imageSize) {
    if (!originalSize || !imageSize.isValid())
        return rect;
    return Rect::fromSize(rect.left, rect.top, imageSize.width(), imageSize.height());
}

void KindEditing::putValues(const DialogValues& values, const ControlRecord& record) const {
    for (const DialogValue& value : values) {
        const ControlFields::Value stored = ControlFields::get(record, value.field);
        if (auto* number = std::get_if<qint32*>(&value.value))
            **number = std::get<qint32>(stored);
        else
            *std::get<QString*>(value.value) = shown(std::get<QByteArray>(stored));
    }
}

// An unchanged text keeps its exact bytes.
void KindEditing::takeValues(const DialogValues& values, ControlRecord& record) const {
    for (const DialogValue& value : values) {
        if (auto* number = std::get_if<qint32*>(&value.value)) {
            ControlFields::set(record, value.field, **number);
            continue;
        }
        const QByteArray original = std::get<QByteArray>(ControlFields::get(record, value.field));
        ControlFields::set(record, value.field,
                           takenBack(original, *std::get<QString*>(value.value)));
    }
}

int KindEditing::runModal(QDialog& dialog) {
    return runner.runModal(dialog);
}

} // namespace ovra
