#include "KindEditing.h"
#include "KindEntry.h"
#include "MdiPreview.h"
#include "MdiSettingsDialog.h"

#include "ControlFields.h"
#include "ControlKind.h"

namespace ovra {

namespace {

std::unique_ptr<PreviewItem> makePreview(const ControlRecord& record,
                                         PreviewEnvironment& environment, bool) {
    return std::make_unique<MdiPreview>(record, environment, false); // the border is toggled off
}

void applyStored(const ControlRecord&, PreviewItem&, const PreviewEnvironment&) {}

bool editSettings(KindEditing& editing, ControlRecord& record) {
    MdiSettingsDialog dialog(editing.runner, editing.dialogParent);
    return editing.runBound(dialog, record, {});
}

PropertyRows properties() {
    return {};
}

} // namespace

KindEntry mdiLineKind() {
    return {.kind = ControlKind::MdiLine,
            .placement = {8, ControlKind::MdiLine, 370, 25, false},
            .paletteCaption = QT_TRANSLATE_NOOP("ovra::KindRegistry", "MDI 行"),
            .icon = {'M', qRgb(160, 70, 20)},
            .checks = {std::nullopt, true, true},
            .makePreview = makePreview,
            .applyStored = applyStored,
            .editSettings = editSettings,
            .properties = properties,
            .manualAnchor = "kind-mdi"};
}

} // namespace ovra
