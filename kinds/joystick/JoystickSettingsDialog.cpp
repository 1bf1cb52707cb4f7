#include "JoystickSettingsDialog.h"

#include "PropertySpec.h"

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
const char* const axisCaptions[] = {"X 轴", "Y 轴", "Z 轴", "A 轴", "B 轴", "C 轴"};
}

QStringList JoystickSettingsDialog::axisChoices() {
    return fromUtf8Captions(axisCaptions);
}

JoystickSettingsDialog::JoystickSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), horizontal(new IndexedRadioGroup(this)),
      vertical(new IndexedRadioGroup(this)), fields(new PositionLockFields(this)) {
    setWindowTitle(QStringLiteral("摇杆设置"));
    auto* axisRow = new QHBoxLayout;
    axisRow->addWidget(makeAxisFrame(QStringLiteral("水平轴的运动"), *horizontal));
    axisRow->addWidget(makeAxisFrame(QStringLiteral("垂直轴的运动"), *vertical));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(axisRow);
    layout->addWidget(fields);
    layout->addWidget(makeOkCancelButtons(*this));
}

QGroupBox* JoystickSettingsDialog::makeAxisFrame(const QString& title, IndexedRadioGroup& axes) {
    auto* frame = new QGroupBox(title, this);
    auto* column = new QVBoxLayout(frame);
    for (const char* caption : axisCaptions)
        column->addWidget(axes.add(QString::fromUtf8(caption), frame));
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
