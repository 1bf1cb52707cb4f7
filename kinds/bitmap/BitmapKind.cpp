#include "BitmapPreview.h"
#include "BitmapSelectDialog.h"
#include "KindEditing.h"
#include "KindEntry.h"
#include "KindStoredValues.h"

#include "ControlFields.h"
#include "ControlKind.h"

namespace ovra {

namespace {

std::unique_ptr<PreviewItem> makePreview(const ControlRecord& record,
                                         PreviewEnvironment& environment, bool withBorder) {
    return std::make_unique<BitmapPreview>(record, environment, withBorder);
}

void applyStored(const ControlRecord& record, PreviewItem& preview,
                 const PreviewEnvironment& environment) {
    auto* bitmap = dynamic_cast<BitmapPreview*>(&preview);
    if (bitmap && !record.bitmapName.isEmpty())
        bitmap->setBitmapFile(decodedBitmapName(record, environment));
}

bool editSettings(KindEditing& editing, ControlRecord& record) {
    BitmapSelectDialog dialog(editing.runner, editing.dialogParent);
    dialog.browseBitmap = [&editing, &dialog](QString& target) {
        return editing.browseBitmap(&dialog, target);
    };
    if (!editing.runBound(dialog, record, {{ControlFields::bitmapName, &dialog.bitmapName}}))
        return false;
    record.rect = KindEditing::withOriginalSize(record.rect, dialog.originalSize,
                                                editing.naturalSize(record.bitmapName));
    return true;
}

PropertyRows properties() {
    return {{ControlFields::bitmapName, BitmapSelectDialog::tr("相对路径为 C:\\Ovra3\\位图:"),
             PropertyRow::Editor::Bitmap}};
}

} // namespace

KindEntry bitmapPictureKind() {
    return {.kind = ControlKind::BitmapPicture,
            .placement = {3, ControlKind::BitmapPicture, 50, 50, false},
            .paletteCaption = QT_TRANSLATE_NOOP("ovra::KindRegistry", "位图"),
            .icon = {'P', qRgb(120, 80, 160)},
            .checks = {std::nullopt, false, true},
            .makePreview = makePreview,
            .applyStored = applyStored,
            .editSettings = editSettings,
            .properties = properties,
            .manualAnchor = "kind-bitmap"};
}

} // namespace ovra
