/*
 * Registers the DRO kind. It creates DRO previews, loads their stored format, runs the DRO
 * settings dialog bound to the record's fields, and gives the property rows, outline text and
 * hot-key owner. Each function here reads only the record it is given.
 */
#include "DroPreview.h"
#include "DroSettingsDialog.h"
#include "KindEditing.h"
#include "KindEntry.h"

#include "CodePage.h"
#include "ControlFields.h"
#include "ControlKind.h"

namespace ovra {

namespace {

std::unique_ptr<PreviewItem> makePreview(const ControlRecord& record,
                                         PreviewEnvironment& environment, bool) {
    // The withBorder argument is ignored and false is always passed, because DroPreview paints its
    // own bump edge.
    return std::make_unique<DroPreview>(record, environment, false); // draws its own edge
}

// The stored format, so a reopened set shows what the controller will show.
void applyStored(const ControlRecord& record, PreviewItem& preview, const PreviewEnvironment&) {
    // Only the format is copied. The value shown comes from the machine or the sample when the
    // preview paints.
    if (auto* dro = dynamic_cast<DroPreview*>(&preview))
        dro->setFormat(record.droFormat);
}

bool editSettings(KindEditing& editing, ControlRecord& record) {
    DroSettingsDialog dialog(editing.runner, editing.dialogParent);
    dialog.captureHotKey = [&editing, &dialog] { return editing.captureHotKey(&dialog); };
    // Unlike the button kind, nothing outside the bound fields changes, so runBound's result is
    // returned as it stands.
    return editing.runBound(dialog, record,
                            {{ControlFields::functionCode, &dialog.functionChoice},
                             {ControlFields::oemCode, &dialog.oemCode},
                             {ControlFields::droFormat, &dialog.droFormat},
                             {ControlFields::droGroup, &dialog.droGroup},
                             {ControlFields::hotKeyCode, &dialog.hotKeyCode}});
}

PropertyRows properties() {
    using E = PropertyRow::Editor;
    return {
        {ControlFields::functionCode, DroSettingsDialog::tr("显示和修改这个DRO的功能:"), E::Choice,
         DroSettingsDialog::functionChoices(), QStringLiteral("dro.function")},
        {ControlFields::oemCode, DroSettingsDialog::tr("OEM代码"), E::Integer},
        {ControlFields::droFormat, DroSettingsDialog::tr("格式字符串"), E::Text},
        {ControlFields::droGroup, DroSettingsDialog::tr("DRO 分组"), E::Integer},
        {ControlFields::hotKeyCode, DroSettingsDialog::tr("扫描键码"), E::HotKey},
    };
}

// A DRO shows a number, not a text: the outline tells them apart by their function.
std::optional<QString> outlineText(const ControlRecord& record, const CodePage&) {
    const QString caption = QStringLiteral("DRO");
    // A function code of -1 gives just "DRO"; code 3, for example, gives "DRO 3". The code page is
    // not used.
    return record.functionCode == -1
               ? caption
               : QStringLiteral("%1 %2").arg(caption).arg(record.functionCode);
}

QString hotKeyOwner(const ControlRecord&, const CodePage&) {
    // Every DRO has the same owner text, so two DROs sharing a hot key cannot be told apart by it.
    return QStringLiteral("DRO");
}

} // namespace

KindEntry droKind() {
    // The DRO entry has no bitmap, caption or name field; its outline text comes from the function
    // code alone.
    return {.kind = ControlKind::Dro,
            .placement = {1, ControlKind::Dro, 200, 40, false},
            .paletteCaption = QT_TRANSLATE_NOOP("ovra::KindRegistry", "DRO"),
            .icon = {'D', qRgb(0, 120, 60)},
            .checks = {12, true, true},
            .makePreview = makePreview,
            .applyStored = applyStored,
            .editSettings = editSettings,
            .properties = properties,
            .outlineText = outlineText,
            .hotKeyOwner = hotKeyOwner,
            .manualAnchor = "kind-dro"};
}

} // namespace ovra
