#include "KindEditing.h"
#include "KindEntry.h"
#include "LabelPreview.h"
#include "LabelSettingsDialog.h"

#include "CodePage.h"
#include "ControlFields.h"
#include "ControlKind.h"

namespace ovra {

namespace {

std::unique_ptr<PreviewItem> makePreview(const ControlRecord& record,
                                         PreviewEnvironment& environment, bool withBorder) {
    return std::make_unique<LabelPreview>(record, environment, withBorder);
}

void applyStored(const ControlRecord& record, PreviewItem& preview, const PreviewEnvironment&) {
    preview.setText(record.labelText);
}

bool editSettings(KindEditing& editing, ControlRecord& record) {
    LabelSettingsDialog dialog(editing.runner, editing.dialogParent);
    return editing.runBound(dialog, record, {{ControlFields::labelText, &dialog.labelText}});
}

PropertyRows properties() {
    return {{ControlFields::labelText, LabelSettingsDialog::tr("标签文本:"),
             PropertyRow::Editor::Text}};
}

std::optional<QString> outlineText(const ControlRecord& record, const CodePage& codePage) {
    if (record.labelText.isEmpty())
        return std::nullopt;
    return codePage.decode(record.labelText);
}

} // namespace

KindEntry labelKind() {
    return {.kind = ControlKind::Label,
            .placement = {6, ControlKind::Label, 70, 20, false},
            .paletteCaption = QT_TRANSLATE_NOOP("ovra::KindRegistry", "标签"),
            .icon = {'A', qRgb(90, 90, 90)},
            .checks = {std::nullopt, false, false},
            .makePreview = makePreview,
            .applyStored = applyStored,
            .editSettings = editSettings,
            .properties = properties,
            .outlineText = outlineText,
            .manualAnchor = "kind-label"};
}

} // namespace ovra
