#include "DroSettingsDialog.h"

#include "PropertySpec.h"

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
    "X位置",
    "Y位置",
    "Z位置",
    "A位置",
    "B位置",
    "C位置",
    "X速度      ",
    "Y速度      ",
    "Z速度      ",
    "A速度      ",
    "B速度      ",
    "C速度      ",
    "OEM代码",
    "刀路速度 (Blended)",
    "运行时间",
    "预计时间",
    "当前的G代码行",
    "主轴转速",
    "进给率",
    "G码模式",
    "距离模式",
    "进给倍率",
    "当前刀具直径",
    "当前刀具长度",
    "当前刀具编号",
    "A-轴范围",
    "B-轴范围",
    "C-轴范围",
    "点动增量",
    "点动进给",
    "当前的X偏移",
    "当前的Y偏移",
    "当前的Z偏移",
    "当前的A偏移",
    "当前的B偏移",
    "当前的C偏移",
    "当前工具的长度,偏移",
    "队列深度",
};

// Positions and velocities with the OEM code fill the first column.
constexpr int functionRows = 13;

} // namespace

QStringList DroSettingsDialog::functionChoices() {
    return fromUtf8Captions(functionCaptions);
}

DroSettingsDialog::DroSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), functionGroup(new IndexedRadioGroup(this)) {
    setWindowTitle(QStringLiteral("DRO设置  DRO的输入和输出控制                     "));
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
    grid->addWidget(new QLabel(QStringLiteral("显示和修改这个DRO的功能:"), part), 0, 0, 1, 3);
    for (int i = 0; i < functionCount; ++i) {
        QRadioButton* button = functionGroup->add(QString::fromUtf8(functionCaptions[i]), part);
        const int row = 1 + i % functionRows;
        const int column = i / functionRows;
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
    grid->setRowStretch(functionRows + 1, 1);
    return part;
}

QWidget* DroSettingsDialog::buildSidePart() {
    auto* part = new QWidget(this);
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QGridLayout;
    format = new QLineEdit(part);
    format->setMaxLength(std::numeric_limits<int>::max());
    group = new IntegerEdit(part);
    hotKey = new QPushButton(QStringLiteral("设置热键"), part);
    hotKeyField = new IntegerEdit(part);
    texts->addWidget(new QLabel(QStringLiteral("格式字符串"), part), 0, 0);
    texts->addWidget(format, 0, 1);
    texts->addWidget(new QLabel(QStringLiteral("DRO 分组"), part), 1, 0);
    texts->addWidget(group, 1, 1);
    texts->addWidget(hotKey, 2, 0);
    texts->addWidget(new QLabel(QStringLiteral("扫描键码"), part), 3, 0);
    texts->addWidget(hotKeyField, 3, 1);
    column->addLayout(texts);
    fields = new PositionLockFields(part, QStringLiteral("位置"));
    column->addWidget(fields);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("确定"), part);
    cancel = new QPushButton(QStringLiteral("取消"), part);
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
    if (!take.number(*oemEdit, oemCode))
        return false;
    droFormat = format->text();
    return take.number(*group, droGroup) && take.number(*hotKeyField, hotKeyCode) &&
           take.position(*fields) && take.allParsed();
}

void DroSettingsDialog::setHotKey() {
    takeFields(FieldExchange::OnBadNumber::GoOn);
    if (captureHotKey)
        hotKeyCode = captureHotKey();
    putValuesToControls();
}

bool DroSettingsDialog::confirmOk() {
    warnIfOemCodeIgnored(functionChoice == OemCodeFunction, oemCode);
    return true;
}

} // namespace ovra
