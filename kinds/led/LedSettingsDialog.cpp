#include "LedSettingsDialog.h"

#include "PropertySpec.h"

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
    "急停", "英文", "公制", "空闲", "运行", "暂停", "ToolChg", "XRef", "YRef", "ZRef", "ARef",
    "BRef", "CRef", "Dwell", "摇杆", "SoftLimit", "机床坐标", "CV 模式", "原点偏移", "点动增量",
    "点动绝对值",
    // Inputs
    "Active1", "Active2", "Active3", "Active4", "数字化", "指数", "LimitOV", "X++", "X--", "XHome",
    "Y++", "Y--", "YHome", "Z++", "Z--", "ZHome", "A++", "A--", "AHome", "B++", "B--", "BHome",
    "C++", "C--", "CHome",
    // Outputs
    "Enable1", "Enable2", "Enable3", "Enable4", "Enable5", "Enable6", "Extern1", "Extern2",
    "Extern3", "数字化", "OEM代码"};

struct SignalSection {
    const char* title;
    int first;
    int last;
};

// Headings only: the three sections are one radio group.
const SignalSection signalSections[] = {{"条件", 0, 20}, {"输入", 21, 45}, {"输出", 46, 56}};

// Seven buttons a column keeps the 57 signals within a 1024 x 768 screen.
constexpr int signalsPerColumn = 7;

const char* const colourCaptions[] = {"绿色", "红色", "黄色"};

QLabel* sectionHeading(const char* title, QWidget* parent) {
    auto* heading = new QLabel(QString::fromUtf8(title), parent);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

} // namespace

QStringList LedSettingsDialog::signalChoices() {
    return fromUtf8Captions(signalCaptions);
}

QStringList LedSettingsDialog::colourChoices() {
    return fromUtf8Captions(colourCaptions);
}

LedSettingsDialog::LedSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), signalButtons(new IndexedRadioGroup(this)),
      colourButtons(new IndexedRadioGroup(this)) {
    setWindowTitle(QStringLiteral("LED 设置"));
    QGroupBox* signalFrame = makeSignalFrame();
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("指示灯处于活动状态时将会显示:"), this));
    side->addLayout(makeColourRow());
    flashing = new QCheckBox(QStringLiteral("活动时指示灯闪烁状态"), this);
    redGreen = new QCheckBox(QStringLiteral("红/绿LED"), this);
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
    auto* frame = new QGroupBox(QStringLiteral("信号"), this);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    int row = 0;
    for (const SignalSection& section : signalSections) {
        if (row > 0)
            grid->setRowMinimumHeight(row++, 6);
        grid->addWidget(sectionHeading(section.title, frame), row++, 0, 1, -1);
        for (int index = section.first; index <= section.last; ++index) {
            const int place = index - section.first;
            QRadioButton* button =
                signalButtons->add(QString::fromUtf8(signalCaptions[index]), frame);
            grid->addWidget(button, row + place % signalsPerColumn, place / signalsPerColumn);
        }
        row += std::min(signalsPerColumn, section.last - section.first + 1);
    }
    return frame;
}

QLayout* LedSettingsDialog::makeColourRow() {
    auto* buttons = new QVBoxLayout;
    for (const char* caption : colourCaptions)
        buttons->addWidget(colourButtons->add(QString::fromUtf8(caption), this));
    auto* row = new QHBoxLayout;
    row->addSpacing(12);
    row->addLayout(buttons);
    row->addWidget(new QLabel(QStringLiteral("when its signal is active."), this));
    row->addStretch();
    return row;
}

QLayout* LedSettingsDialog::makeOemCodeRow() {
    oemEdit = new IntegerEdit(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("OEM代码"), this));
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
