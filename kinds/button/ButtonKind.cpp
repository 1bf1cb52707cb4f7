// Plain and bitmap buttons: one preview class and one dialog, two kinds.
#include "ButtonPreview.h"
#include "ButtonSettingsDialog.h"
#include "KindEditing.h"
#include "KindEntry.h"
#include "KindStoredValues.h"

#include "CodePage.h"
#include "ControlFields.h"
#include "ControlKind.h"

namespace ovra {

namespace {

std::unique_ptr<PreviewItem> makeButton(const ControlRecord& record,
                                        PreviewEnvironment& environment, bool withBorder) {
    // The last argument tells the shared preview class to draw a plain push button rather than a
    // bitmap face.
    return std::make_unique<ButtonPreview>(record, environment, withBorder, false);
}

std::unique_ptr<PreviewItem> makeBitmapButton(const ControlRecord& record,
                                              PreviewEnvironment& environment, bool withBorder) {
    return std::make_unique<ButtonPreview>(record, environment, withBorder, true);
}

void applyButton(const ControlRecord& record, PreviewItem& preview, const PreviewEnvironment&) {
    // The plain button shows its name through the preview's window text, which paintClient decodes
    // when it paints.
    preview.setText(record.buttonName);
}

void applyBitmapButton(const ControlRecord& record, PreviewItem& preview,
                       const PreviewEnvironment& environment) {
    // A preview of another class is left alone.
    auto* button = dynamic_cast<ButtonPreview*>(&preview);
    if (!button)
        return;
    button->setCaption(record.buttonName);
    // With an empty name no file is loaded, and whatever bitmap the preview already holds stays as
    // it is.
    if (!record.bitmapName.isEmpty())
        button->setBitmapFile(decodedBitmapName(record, environment));
}

// The bitmap name is taken only after OK.
bool editSettings(KindEditing& editing, ControlRecord& record) {
    // Both kinds share this function, and the record's kind decides whether the dialog shows its
    // bitmap controls.
    const bool bitmapButton = record.kind == ControlKind::BitmapButton;
    ButtonSettingsDialog dialog(editing.runner, editing.dialogParent);
    dialog.plainButton = !bitmapButton;
    dialog.bitmapNameShown = editing.shown(record.bitmapName);
    // Both lambdas capture the dialog by reference. That holds only because the dialog is a local
    // that lives until this function returns.
    dialog.captureHotKey = [&editing, &dialog] { return editing.captureHotKey(&dialog); };
    dialog.browseBitmap = [&editing, &dialog](QString& target) {
        return editing.browseBitmap(&dialog, target);
    };
    // Each pair binds a record field to the dialog member it is loaded into and taken back from.
    // When this returns false, the bitmap name and rectangle below are left untouched.
    if (!editing.runBound(dialog, record,
                          {{ControlFields::functionCode, &dialog.functionChoice},
                           {ControlFields::oemCode, &dialog.oemCode},
                           {ControlFields::scriptText, &dialog.scriptText},
                           {ControlFields::buttonName, &dialog.buttonName},
                           {ControlFields::hotKeyCode, &dialog.hotKeyCode}}))
        return false;
    // bitmapNameConfirmed is set only in the dialog's confirmOk. The record's name is updated
    // first so that naturalSize below measures the newly chosen bitmap.
    record.bitmapName = editing.takenBack(record.bitmapName, dialog.bitmapNameConfirmed);
    // Only a bitmap button can take its image's own size; a plain button keeps the rectangle that
    // runBound left.
    if (bitmapButton)
        record.rect = KindEditing::withOriginalSize(record.rect, dialog.originalSize,
                                                    editing.naturalSize(record.bitmapName));
    return true;
}

PropertyRows buttonProperties() {
    using E = PropertyRow::Editor;
    return {
        {ControlFields::functionCode, ButtonSettingsDialog::tr("这按钮将调用以下功能:"), E::Choice,
         ButtonSettingsDialog::functionChoices(), QStringLiteral("button.function")},
        {ControlFields::oemCode, ButtonSettingsDialog::tr("OEM代码"), E::Integer},
        {ControlFields::scriptText, ButtonSettingsDialog::tr("G代码/VB程序"), E::Script},
        {ControlFields::buttonName, ButtonSettingsDialog::tr("按钮名称"), E::Text},
        {ControlFields::hotKeyCode, ButtonSettingsDialog::tr("扫描键码"), E::HotKey},
    };
}

PropertyRows bitmapButtonProperties() {
    PropertyRows rows = buttonProperties();
    // rows.end() - 1 points at the hot-key row, so the bitmap row lands between the button name
    // and the scan code. The five rows become six, with the bitmap fifth.
    rows.insert(rows.end() - 1, {ControlFields::bitmapName, ButtonSettingsDialog::tr("的按钮位图"),
                                 PropertyRow::Editor::Bitmap});
    return rows;
}

std::optional<QString> buttonOutlineText(const ControlRecord& record, const CodePage& codePage) {
    // An empty name gives no outline text at all, not an empty string.
    if (record.buttonName.isEmpty())
        return std::nullopt;
    return codePage.decode(record.buttonName);
}

QString buttonHotKeyOwner(const ControlRecord& record, const CodePage& codePage) {
    // The name is stored as code-page bytes, so it is decoded before it goes into the message.
    return ButtonSettingsDialog::tr("Button '%1'").arg(codePage.decode(record.buttonName));
}

// A bitmap button is known by its picture.
QString bitmapButtonHotKeyOwner(const ControlRecord& record, const CodePage& codePage) {
    return ButtonSettingsDialog::tr("Bitmap button '%1'").arg(codePage.decode(record.bitmapName));
}

} // namespace

KindEntry buttonKind() {
    // The two entries differ in their palette data, check flags, preview maker, property rows and
    // hot-key owner text. Both use the same editSettings.
    return {.kind = ControlKind::Button,
            .placement = {2, ControlKind::Button, 60, 20, false},
            .paletteCaption = QT_TRANSLATE_NOOP("ovra::KindRegistry", "按钮"),
            .icon = {'B', qRgb(40, 90, 170)},
            .checks = {32, true, true},
            .makePreview = makeButton,
            .applyStored = applyButton,
            .editSettings = editSettings,
            .properties = buttonProperties,
            .outlineText = buttonOutlineText,
            .hotKeyOwner = buttonHotKeyOwner,
            .manualAnchor = "kind-button"};
}

KindEntry bitmapButtonKind() {
    // Unlike the plain button, this entry sets no outlineText.
    return {.kind = ControlKind::BitmapButton,
            .placement = {4, ControlKind::BitmapButton, 60, 20, false},
            .paletteCaption = QT_TRANSLATE_NOOP("ovra::KindRegistry", "位图按钮"),
            .icon = {'b', qRgb(30, 140, 160)},
            .checks = {32, true, false},
            .makePreview = makeBitmapButton,
            .applyStored = applyBitmapButton,
            .editSettings = editSettings,
            .properties = bitmapButtonProperties,
            .hotKeyOwner = bitmapButtonHotKeyOwner,
            .manualAnchor = "kind-bitmap-button"};
}

} // namespace ovra
