#include "KindEditing.h"
#include "KindEntry.h"
#include "ToolpathPreview.h"
#include "ToolpathSettingsDialog.h"

#include "ControlFields.h"
#include "ControlKind.h"

namespace ovra {

namespace {

std::unique_ptr<PreviewItem> makePreview(const ControlRecord& record,
                                         PreviewEnvironment& environment, bool withBorder) {
    return std::make_unique<ToolpathPreview>(record, environment, withBorder);
}

void applyStored(const ControlRecord&, PreviewItem&, const PreviewEnvironment&) {}

bool editSettings(KindEditing& editing, ControlRecord& record) {
    ToolpathSettingsDialog dialog(editing.runner, editing.dialogParent);
    return editing.runBound(dialog, record, {{ControlFields::functionCode, &dialog.functionCode}});
}

PropertyRows properties() {
    return {{ControlFields::functionCode, ToolpathSettingsDialog::tr("刀路的类型"),
             PropertyRow::Editor::Choice, ToolpathSettingsDialog::planeChoices(),
             QStringLiteral("toolpath.plane")}};
}

} // namespace

KindEntry toolpathKind() {
    return {.kind = ControlKind::Toolpath,
            .placement = {10, ControlKind::Toolpath, 400, 300, true},
            .paletteCaption = QT_TRANSLATE_NOOP("ovra::KindRegistry", "刀路"),
            .icon = {'T', qRgb(60, 60, 140)},
            .checks = {std::nullopt, false, true},
            .makePreview = makePreview,
            .applyStored = applyStored,
            .editSettings = editSettings,
            .properties = properties,
            .manualAnchor = "kind-toolpath"};
}

} // namespace ovra
