/*
 * Builds and runs the DRO settings dialog. A radio group offers every DRO function in a
 * three-column grid, with the OEM code edit beside its own choice. A side column holds the format,
 * group, hot key, position and OK/Cancel. Values move between the public members and the widgets
 * through putValuesToControls and takeFields. confirmOk only warns about an unused OEM code and
 * never refuses.
 */
#include "DroSettingsDialog.h"

#include "PropertyRow.h"

#include "DialogRunner.h"
#include "IndexedRadioGroup.h"
#include "IntegerEdit.h"
#include "PositionLockFields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace ovra {

namespace {

// The stored value is the position in this list, which the controller reads; the velocities
// carry six trailing blanks in the controller's own dialog.
const char* const functionCaptions[DroSettingsDialog::functionCount] = {
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "X位置"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "Y位置"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "Z位置"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "A位置"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "B位置"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "C位置"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "X速度      "),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "Y速度      "),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "Z速度      "),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "A速度      "),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "B速度      "),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "C速度      "),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "OEM代码"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "刀路速度 (Blended)"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "运行时间"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "预计时间"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前的G代码行"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "主轴转速"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "进给率"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "G码模式"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "距离模式"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "进给倍率"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前刀具直径"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前刀具长度"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前刀具编号"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "A-轴范围"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "B-轴范围"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "C-轴范围"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "点动增量"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "点动进给"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前的X偏移"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前的Y偏移"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前的Z偏移"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前的A偏移"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前的B偏移"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前的C偏移"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "当前工具的长度,偏移"),
    QT_TRANSLATE_NOOP("ovra::DroSettingsDialog", "队列深度"),
};

// Positions and velocities with the OEM code fill the first column.
constexpr int functionRows = 13;

} // namespace

QStringList DroSettingsDialog::functionChoices() {
    return translatedCaptions("ovra::DroSettingsDialog", functionCaptions);
}

DroSettingsDialog::DroSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), functionGroup(new IndexedRadioGroup(this)) {
    // The trailing blanks are part of the title string as given to tr().
    setWindowTitle(tr("DRO设置  DRO的输入和输出控制                     "));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildFunctionPart());
    layout->addWidget(buildSidePart());
    connect(hotKey, &QPushButton::clicked, this, &DroSettingsDialog::setHotKey);
    connect(ok, &QPushButton::clicked, this, &DroSettingsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &DroSettingsDialog::reject);
}

QWidget* DroSettingsDialog::buildFunctionPart() {
    auto* part = new QWidget(this);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(tr("显示和修改这个DRO的功能:"), part), 0, 0, 1, 3);
    for (int i = 0; i < functionCount; ++i) {
        QRadioButton* button = functionGroup->add(tr(functionCaptions[i]), part);
        const int row = 1 + i % functionRows;
        const int column = i / functionRows;
        // The OEM choice shares its grid cell with the code edit through a nested row layout.
        // Every other choice takes its cell alone.
        if (i != OemCodeFunction) {
            grid->addWidget(button, row, column);
            continue;
        }
        auto* oemRow = new QHBoxLayout;
        oemEdit = new IntegerEdit(part);
        oemEdit->setMaximumWidth(90);
        oemRow->addWidget(button);
        oemRow->addWidget(oemEdit);
        grid->addLayout(oemRow, row, column);
    }
    // Rows 1 to 13 hold the choices and row 0 holds the label. Stretch on row 14 takes the spare
    // height and keeps the choices packed at the top.
    grid->setRowStretch(functionRows + 1, 1);
    return part;
}

QWidget* DroSettingsDialog::buildSidePart() {
    auto* part = new QWidget(this);
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QGridLayout;
    format = new QLineEdit(part);
    // Without this, QLineEdit's default cap of 32767 characters could cut a long stored format.
    format->setMaxLength(std::numeric_limits<int>::max());
    group = new IntegerEdit(part);
    hotKey = new QPushButton(tr("设置热键"), part);
    hotKeyField = new IntegerEdit(part);
    texts->addWidget(new QLabel(tr("格式字符串"), part), 0, 0);
    texts->addWidget(format, 0, 1);
    texts->addWidget(new QLabel(tr("DRO 分组"), part), 1, 0);
    texts->addWidget(group, 1, 1);
    texts->addWidget(hotKey, 2, 0);
    texts->addWidget(new QLabel(tr("扫描键码"), part), 3, 0);
    texts->addWidget(hotKeyField, 3, 1);
    column->addLayout(texts);
    // The position box gets its own title here, unlike the button dialog's PositionLockFields.
    fields = new PositionLockFields(part, tr("位置"));
    column->addWidget(fields);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    // OK comes before Cancel in this dialog, the reverse of the button dialog.
    ok = new QPushButton(tr("确定"), part);
    cancel = new QPushButton(tr("取消"), part);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    return part;
}

void DroSettingsDialog::putValuesToControls() {
    functionGroup->setIndex(functionChoice);
    oemEdit->setValue(oemCode);
    format->setText(droFormat);
    group->setValue(droGroup);
    hotKeyField->setValue(hotKeyCode);
    fields->putValuesToControls();
}

bool DroSettingsDialog::takeValuesFromControls() {
    return takeFields(FieldExchange::OnBadNumber::Stop);
}

bool DroSettingsDialog::takeFields(FieldExchange::OnBadNumber rule) {
    FieldExchange take(runner, rule);
    functionChoice = functionGroup->index();
    // A failing OEM code returns at once, before the format text is read, so the format member
    // keeps its earlier value.
    if (!take.number(*oemEdit, oemCode))
        return false;
    droFormat = format->text();
    // The chain stops at the first failing number, so later fields are not taken after a bad one.
    return take.number(*group, droGroup) && take.number(*hotKeyField, hotKeyCode) &&
           take.position(*fields) && take.allParsed();
}

void DroSettingsDialog::setHotKey() {
    // The GoOn rule saves the typed values before putValuesToControls refills every control, so
    // edits made so far survive the capture.
    takeFields(FieldExchange::OnBadNumber::GoOn);
    if (captureHotKey)
        hotKeyCode = captureHotKey();
    putValuesToControls();
}

bool DroSettingsDialog::confirmOk() {
    // This only warns, so any function choice and OEM code are accepted.
    warnIfOemCodeIgnored(functionChoice == OemCodeFunction, oemCode);
    return true;
}

} // namespace ovra
