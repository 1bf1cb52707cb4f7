#include "LedSettingsDialog.h"

#include "PropertyRow.h"

#include "DialogButtons.h"
#include "DialogRunner.h"
#include "IndexedRadioGroup.h"
#include "IntegerEdit.h"
#include "PositionLockFields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ovra {

namespace {

const char* const signalCaptions[LedSettingsDialog::signalCount] = {
    // Conditions
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "急停"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "英文"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "公制"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "空闲"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "运行"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "暂停"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "ToolChg"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "XRef"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "YRef"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "ZRef"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "ARef"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "BRef"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "CRef"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Dwell"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "摇杆"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "SoftLimit"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "机床坐标"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "CV 模式"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "原点偏移"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "点动增量"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "点动绝对值"),
    // Inputs
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Active1"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Active2"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Active3"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Active4"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "数字化"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "指数"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "LimitOV"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "X++"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "X--"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "XHome"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Y++"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Y--"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "YHome"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Z++"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Z--"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "ZHome"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "A++"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "A--"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "AHome"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "B++"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "B--"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "BHome"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "C++"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "C--"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "CHome"),
    // Outputs
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Enable1"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Enable2"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Enable3"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Enable4"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Enable5"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Enable6"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Extern1"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Extern2"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "Extern3"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "数字化"),
    QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "OEM代码")};

struct SignalSection {
    const char* title;
    int first;
    int last;
};

// Headings only: the three sections are one radio group.
const SignalSection signalSections[] = {
    {QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "条件"), 0, 20},
    {QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "输入"), 21, 45},
    {QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "输出"), 46, 56}};

// Seven buttons a column keeps the 57 signals within a 1024 x 768 screen.
constexpr int signalsPerColumn = 7;

const char* const colourCaptions[] = {QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "绿色"),
                                      QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "红色"),
                                      QT_TRANSLATE_NOOP("ovra::LedSettingsDialog", "黄色")};

QLabel* sectionHeading(const char* title, QWidget* parent) {
    auto* heading = new QLabel(LedSettingsDialog::tr(title), parent);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

} // namespace

QStringList LedSettingsDialog::signalChoices() {
    return translatedCaptions("ovra::LedSettingsDialog", signalCaptions);
}

QStringList LedSettingsDialog::colourChoices() {
    return translatedCaptions("ovra::LedSettingsDialog", colourCaptions);
}

LedSettingsDialog::LedSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), signalButtons(new IndexedRadioGroup(this)),
      colourButtons(new IndexedRadioGroup(this)) {
    setWindowTitle(tr("LED 设置"));
    QGroupBox* signalFrame = makeSignalFrame();
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(tr("指示灯处于活动状态时将会显示:"), this));
    side->addLayout(makeColourRow());
    flashing = new QCheckBox(tr("活动时指示灯闪烁状态"), this);
    redGreen = new QCheckBox(tr("红/绿LED"), this);
    side->addWidget(flashing);
    side->addWidget(redGreen);
    side->addLayout(makeOemCodeRow());
    fields = new PositionLockFields(this);
    side->addWidget(fields);
    side->addStretch();
    side->addWidget(makeOkCancelButtons(*this));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(signalFrame);
    layout->addLayout(side);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QGroupBox* LedSettingsDialog::makeSignalFrame() {
    auto* frame = new QGroupBox(tr("信号"), this);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    int row = 0;
    for (const SignalSection& section : signalSections) {
        if (row > 0)
            grid->setRowMinimumHeight(row++, 6);
        grid->addWidget(sectionHeading(section.title, frame), row++, 0, 1, -1);
        for (int index = section.first; index <= section.last; ++index) {
            const int place = index - section.first;
            QRadioButton* button = signalButtons->add(tr(signalCaptions[index]), frame);
            grid->addWidget(button, row + place % signalsPerColumn, place / signalsPerColumn);
        }
        row += std::min(signalsPerColumn, section.last - section.first + 1);
    }
    return frame;
}

QLayout* LedSettingsDialog::makeColourRow() {
    auto* buttons = new QVBoxLayout;
    for (const char* caption : colourCaptions)
        buttons->addWidget(colourButtons->add(tr(caption), this));
    auto* row = new QHBoxLayout;
    row->addSpacing(12);
    row->addLayout(buttons);
    row->addWidget(new QLabel(tr("when its signal is active."), this));
    row->addStretch();
    return row;
}

QLayout* LedSettingsDialog::makeOemCodeRow() {
    oemEdit = new IntegerEdit(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("OEM代码"), this));
    row->addWidget(oemEdit);
    return row;
}

void LedSettingsDialog::putValuesToControls() {
    flashing->setChecked(ledFlashing == 1);
    colourButtons->setIndex(ledColour);
    signalButtons->setIndex(functionCode);
    redGreen->setChecked(ledRedGreen == 1);
    oemEdit->setValue(oemCode);
    fields->putValuesToControls();
}

bool LedSettingsDialog::takeValuesFromControls() {
    // Every number is read before any value changes, so a refused OK leaves the values intact.
    const std::optional<qint32> code = oemEdit->takeValue(runner);
    if (!code || !fields->takeValuesFromControls(runner))
        return false;
    ledFlashing = flashing->isChecked() ? 1 : 0;
    ledColour = colourButtons->index();
    functionCode = signalButtons->index();
    ledRedGreen = redGreen->isChecked() ? 1 : 0;
    oemCode = *code;
    return true;
}

bool LedSettingsDialog::confirmOk() {
    // Only informs: the code is kept as entered and the dialog closes.
    warnIfOemCodeIgnored(functionCode == oemCodeSignal, oemCode);
    return true;
}

} // namespace ovra
