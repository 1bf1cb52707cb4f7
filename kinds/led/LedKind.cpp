#include "KindEditing.h"
#include "KindEntry.h"
#include "LedPreview.h"
#include "LedSettingsDialog.h"

#include "ControlFields.h"
#include "ControlKind.h"

namespace ovra {

namespace {

// LED colours 0, 1 and 2 pick the green, red and yellow strip; 0 for any other colour.
int stripForColour(qint32 colour) {
    switch (colour) {
    case 0:
        return LedPreview::greenStrip;
    case 1:
        return LedPreview::redStrip;
    case 2:
        return LedPreview::yellowStrip;
    default:
        return 0;
    }
}

std::unique_ptr<PreviewItem> makePreview(const ControlRecord& record,
                                         PreviewEnvironment& environment, bool withBorder) {
    return std::make_unique<LedPreview>(record, environment, withBorder);
}

void applyStored(const ControlRecord& record, PreviewItem& preview, const PreviewEnvironment&) {
    auto* led = dynamic_cast<LedPreview*>(&preview);
    if (const int strip = stripForColour(record.ledColour); led && strip)
        led->setLedBitmap(strip, 16);
}

// The flags are stored as 0 or 1 whatever the dialog held.
bool editSettings(KindEditing& editing, ControlRecord& record) {
    LedSettingsDialog dialog(editing.runner, editing.dialogParent);
    if (!editing.runBound(dialog, record,
                          {{ControlFields::functionCode, &dialog.functionCode},
                           {ControlFields::ledColour, &dialog.ledColour},
                           {ControlFields::ledFlashing, &dialog.ledFlashing},
                           {ControlFields::ledRedGreen, &dialog.ledRedGreen},
                           {ControlFields::oemCode, &dialog.oemCode}}))
        return false;
    record.ledFlashing = record.ledFlashing == 1 ? 1 : 0;
    record.ledRedGreen = record.ledRedGreen == 1 ? 1 : 0;
    return true;
}

PropertyRows properties() {
    using E = PropertyRow::Editor;
    return {
        {ControlFields::functionCode, LedSettingsDialog::tr("信号"), E::Choice,
         LedSettingsDialog::signalChoices(), QStringLiteral("led.signal")},
        {ControlFields::ledColour, LedSettingsDialog::tr("指示灯处于活动状态时将会显示:"),
         E::Choice, LedSettingsDialog::colourChoices()},
        {ControlFields::ledFlashing, LedSettingsDialog::tr("活动时指示灯闪烁状态"), E::Flag},
        {ControlFields::ledRedGreen, LedSettingsDialog::tr("红/绿LED"), E::Flag},
        {ControlFields::oemCode, LedSettingsDialog::tr("OEM代码"), E::Integer},
    };
}

} // namespace

KindEntry ledKind() {
    return {.kind = ControlKind::Led,
            .placement = {7, ControlKind::Led, 16, 16, false},
            .paletteCaption = QT_TRANSLATE_NOOP("ovra::KindRegistry", "LED灯"),
            .icon = {'L', qRgb(200, 40, 40)},
            .checks = {56, false, true},
            .makePreview = makePreview,
            .applyStored = applyStored,
            .editSettings = editSettings,
            .properties = properties,
            .manualAnchor = "kind-led"};
}

} // namespace ovra
