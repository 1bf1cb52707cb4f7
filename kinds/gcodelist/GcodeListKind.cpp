#include "GcodeListPreview.h"
#include "GcodeListSettingsDialog.h"
#include "KindEditing.h"
#include "KindEntry.h"

#include "ControlFields.h"
#include "ControlKind.h"

namespace ovra {

namespace {

std::unique_ptr<PreviewItem> makePreview(const ControlRecord& record,
                                         PreviewEnvironment& environment, bool withBorder) {
    return std::make_unique<GcodeListPreview>(record, environment, withBorder);
}

// A stored count of 0 stands for 10.
void applyStored(const ControlRecord& record, PreviewItem& preview, const PreviewEnvironment&) {
    if (auto* list = dynamic_cast<GcodeListPreview*>(&preview))
        list->setLineCount(record.oemCode == 0 ? 10 : record.oemCode);
}

bool editSettings(KindEditing& editing, ControlRecord& record) {
    GcodeListSettingsDialog dialog(editing.runner, editing.dialogParent);
    return editing.runBound(dialog, record, {{ControlFields::oemCode, &dialog.lineCount}});
}

// The line count is kept in the OEM code field, so it must not pass for an OEM code.
PropertyRows properties() {
    return {{ControlFields::oemCode,
             GcodeListSettingsDialog::tr("行号:"),
             PropertyRow::Editor::Integer,
             {},
             QStringLiteral("gcodelist.lines")}};
}

} // namespace

KindEntry gcodeListKind() {
    return {.kind = ControlKind::GcodeList,
            .placement = {9, ControlKind::GcodeList, 400, 300, true},
            .paletteCaption = QT_TRANSLATE_NOOP("ovra::KindRegistry", "G代码列表"),
            .icon = {'G', qRgb(20, 110, 110)},
            .checks = {std::nullopt, false, true},
            .makePreview = makePreview,
            .applyStored = applyStored,
            .editSettings = editSettings,
            .properties = properties,
            .manualAnchor = "kind-gcode-list"};
}

} // namespace ovra
