#include "JoystickPreview.h"
#include "JoystickSettingsDialog.h"
#include "KindEditing.h"
#include "KindEntry.h"

#include "ControlFields.h"
#include "ControlKind.h"

namespace ovra {

namespace {

std::unique_ptr<PreviewItem> makePreview(const ControlRecord& record,
                                         PreviewEnvironment& environment, bool withBorder) {
    return std::make_unique<JoystickPreview>(record, environment, withBorder);
}

void applyStored(const ControlRecord&, PreviewItem&, const PreviewEnvironment&) {}

bool editSettings(KindEditing& editing, ControlRecord& record) {
    JoystickSettingsDialog dialog(editing.runner, editing.dialogParent);
    return editing.runBound(
        dialog, record,
        {{ControlFields::joystickHorizontalAxis, &dialog.joystickHorizontalAxis},
         {ControlFields::joystickVerticalAxis, &dialog.joystickVerticalAxis}});
}

PropertyRows properties() {
    using E = PropertyRow::Editor;
    const QStringList axes = JoystickSettingsDialog::axisChoices();
    return {
        {ControlFields::joystickHorizontalAxis, JoystickSettingsDialog::tr("水平轴的运动"),
         E::Choice, axes},
        {ControlFields::joystickVerticalAxis, JoystickSettingsDialog::tr("垂直轴的运动"), E::Choice,
         axes},
    };
}

} // namespace

KindEntry joystickKind() {
    return {.kind = ControlKind::Joystick,
            .placement = {5, ControlKind::Joystick, 80, 80, false},
            .paletteCaption = QT_TRANSLATE_NOOP("ovra::KindRegistry", "摇杆"),
            .icon = {'J', qRgb(150, 110, 20)},
            .checks = {std::nullopt, false, true},
            .makePreview = makePreview,
            .applyStored = applyStored,
            .editSettings = editSettings,
            .properties = properties,
            .manualAnchor = "kind-joystick"};
}

} // namespace ovra
