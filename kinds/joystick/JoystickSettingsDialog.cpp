#include "JoystickSettingsDialog.h"

#include "PropertyRow.h"

#include "DialogButtons.h"
#include "IndexedRadioGroup.h"
#include "PositionLockFields.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {
const char* const axisCaptions[] = {QT_TRANSLATE_NOOP("ovra::JoystickSettingsDialog", "X 轴"),
                                    QT_TRANSLATE_NOOP("ovra::JoystickSettingsDialog", "Y 轴"),
                                    QT_TRANSLATE_NOOP("ovra::JoystickSettingsDialog", "Z 轴"),
                                    QT_TRANSLATE_NOOP("ovra::JoystickSettingsDialog", "A 轴"),
                                    QT_TRANSLATE_NOOP("ovra::JoystickSettingsDialog", "B 轴"),
                                    QT_TRANSLATE_NOOP("ovra::JoystickSettingsDialog", "C 轴")};
}

QStringList JoystickSettingsDialog::axisChoices() {
    return translatedCaptions("ovra::JoystickSettingsDialog", axisCaptions);
}

JoystickSettingsDialog::JoystickSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), horizontal(new IndexedRadioGroup(this)),
      vertical(new IndexedRadioGroup(this)), fields(new PositionLockFields(this)) {
    setWindowTitle(tr("摇杆设置"));
    auto* axisRow = new QHBoxLayout;
    axisRow->addWidget(makeAxisFrame(tr("水平轴的运动"), *horizontal));
    axisRow->addWidget(makeAxisFrame(tr("垂直轴的运动"), *vertical));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(axisRow);
    layout->addWidget(fields);
    layout->addWidget(makeOkCancelButtons(*this));
}

QGroupBox* JoystickSettingsDialog::makeAxisFrame(const QString& title, IndexedRadioGroup& axes) {
    auto* frame = new QGroupBox(title, this);
    auto* column = new QVBoxLayout(frame);
    for (const char* caption : axisCaptions)
        column->addWidget(axes.add(tr(caption), frame));
    return frame;
}

void JoystickSettingsDialog::putValuesToControls() {
    horizontal->setIndex(joystickHorizontalAxis);
    vertical->setIndex(joystickVerticalAxis);
    fields->putValuesToControls();
}

bool JoystickSettingsDialog::takeValuesFromControls() {
    if (!fields->takeValuesFromControls(runner))
        return false;
    joystickHorizontalAxis = horizontal->index();
    joystickVerticalAxis = vertical->index();
    return true;
}

} // namespace ovra
