#include "ToolpathSettingsDialog.h"

#include "PropertyRow.h"

#include "DialogButtons.h"
#include "IndexedRadioGroup.h"
#include "PositionLockFields.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {
const char* const planeCaptions[] = {
    QT_TRANSLATE_NOOP("ovra::ToolpathSettingsDialog", "X-Y"),
    QT_TRANSLATE_NOOP("ovra::ToolpathSettingsDialog", "X-Z"),
    QT_TRANSLATE_NOOP("ovra::ToolpathSettingsDialog", "Y-Z"),
    QT_TRANSLATE_NOOP("ovra::ToolpathSettingsDialog", "自动 车床/铣床")};
}

QStringList ToolpathSettingsDialog::planeChoices() {
    return translatedCaptions("ovra::ToolpathSettingsDialog", planeCaptions);
}

ToolpathSettingsDialog::ToolpathSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), planes(new IndexedRadioGroup(this)),
      fields(new PositionLockFields(this)) {
    setWindowTitle(tr("设置刀路的类型"));
    auto* planeFrame = new QGroupBox(this);
    auto* planeColumn = new QVBoxLayout(planeFrame);
    for (const char* caption : planeCaptions)
        planeColumn->addWidget(planes->add(tr(caption), planeFrame));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(planeFrame);
    layout->addWidget(fields);
    layout->addWidget(makeOkCancelButtons(*this));
}

void ToolpathSettingsDialog::putValuesToControls() {
    planes->setIndex(functionCode);
    fields->putValuesToControls();
}

bool ToolpathSettingsDialog::takeValuesFromControls() {
    if (!fields->takeValuesFromControls(runner))
        return false;
    functionCode = planes->index();
    return true;
}

} // namespace ovra
