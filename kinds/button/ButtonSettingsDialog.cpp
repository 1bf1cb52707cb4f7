/*
 * Builds and runs the settings dialog shared by plain and bitmap buttons. The left part holds one
 * radio group over all function choices, with the OEM code and script edits. The right part holds
 * the name, the bitmap controls, the hot key, position and OK/Cancel. Values move between the
 * public members and the widgets through putValuesToControls and takeFields. The owner fills the
 * members and the browse and hot-key callbacks before the dialog runs. confirmOk checks the taken
 * values and copies the shown bitmap name into bitmapNameConfirmed only when it accepts.
 */
#include "ButtonSettingsDialog.h"

#include "PropertyRow.h"

#include "DialogRunner.h"
#include "IndexedRadioGroup.h"
#include "IntegerEdit.h"
#include "PositionLockFields.h"
#include "ScriptEdit.h"

#include <QCheckBox>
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

// The controller reads the position of the checked button, so this order is the contract.
// Zero Y to zero C carry four trailing blanks in the controller's own dialog.
const char* const functionCaptions[ButtonSettingsDialog::functionCount] = {
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "运行"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "暂停"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "后退"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "停止"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "单一"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "继续"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "编辑文件"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "所有轴为零"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "零X"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "零Y    "),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "零Z    "),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "零A    "),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "零B    "),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "零C    "),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "复位FeedOV"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "估计工作"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "设置下一Exec"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "转到零"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "显示机床坐标系"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "显示当前的位置."),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "验证位置"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "复位"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "首X"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "首Y"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "首Z"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "首A"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "首B"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "首C"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "摇杆切换"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "SoftLimits切换"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "半径跟踪切换"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "滚轮切换"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "Oem代码"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "运行G代码"),
    QT_TRANSLATE_NOOP("ovra::ButtonSettingsDialog", "运行VB程序"),
};

// Function i goes to row i % 8 and column i / 8. Function 13, for example, sits in row 5 of column
// 1.
constexpr int plainFunctionRows = 8; // functions 0 to 31 in four columns

// Names are taken as they stand, however long.
QLineEdit* unlimitedLineEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // A QLineEdit otherwise caps its text at 32767 characters. Raising the cap keeps long stored
    // names from being cut when they are loaded into the edit.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

} // namespace

QStringList ButtonSettingsDialog::functionChoices() {
    return translatedCaptions("ovra::ButtonSettingsDialog", functionCaptions);
}

ButtonSettingsDialog::ButtonSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), functionGroup(new IndexedRadioGroup(this)) {
    setWindowTitle(tr("设置按钮"));
    auto* layout = new QHBoxLayout(this);
    // The stretch factors 3 and 2 give the function part three fifths of the extra width.
    layout->addWidget(buildFunctionPart(), 3);
    layout->addWidget(buildSidePart(), 2);
    // These connections come after both build calls because the button pointers are first assigned
    // inside buildFunctionPart and buildSidePart.
    connect(originalSizeCheck, &QCheckBox::clicked, this,
            &ButtonSettingsDialog::originalSizeClicked);
    connect(hotKey, &QPushButton::clicked, this, &ButtonSettingsDialog::setHotKey);
    connect(browse, &QPushButton::clicked, this, &ButtonSettingsDialog::browseForBitmap);
    connect(ok, &QPushButton::clicked, this, &ButtonSettingsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &ButtonSettingsDialog::reject);
}

QWidget* ButtonSettingsDialog::buildFunctionPart() {
    auto* part = new QWidget(this);
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(tr("这按钮将调用以下功能:"), part));
    auto* grid = new QGridLayout;
    // The 32 plain functions fill the grid, and the OEM and script choices are added after it in
    // caption order. That keeps the group's buttons in the same order as functionCaptions.
    for (int i = 0; i < OemCodeFunction; ++i)
        grid->addWidget(functionGroup->add(tr(functionCaptions[i]), part), i % plainFunctionRows,
                        i / plainFunctionRows);
    column->addLayout(grid);
    auto* oemRow = new QHBoxLayout;
    oemRow->addWidget(functionGroup->add(tr(functionCaptions[32]), part));
    oemEdit = new IntegerEdit(part);
    oemEdit->setMaximumWidth(120);
    oemRow->addWidget(oemEdit);
    oemRow->addStretch();
    column->addLayout(oemRow);
    auto* scriptRow = new QHBoxLayout;
    scriptRow->addWidget(functionGroup->add(tr(functionCaptions[33]), part));
    scriptRow->addWidget(functionGroup->add(tr(functionCaptions[34]), part));
    scriptRow->addStretch();
    column->addLayout(scriptRow);
    script = new ScriptEdit(part);
    script->setMinimumHeight(140);
    column->addWidget(script, 1);
    return part;
}

QWidget* ButtonSettingsDialog::buildBitmapPart() {
    // The whole bitmap part is kept in one widget so showBitmapPartForKind can hide it for plain
    // buttons with a single call.
    bitmapControls = new QWidget(this);
    auto* grid = new QGridLayout(bitmapControls);
    grid->setContentsMargins(0, 0, 0, 0);
    browse = new QPushButton(tr("浏览"), bitmapControls);
    bitmapEdit = unlimitedLineEdit(bitmapControls);
    originalSizeCheck = new QCheckBox(tr("按钮将是位图的原始大小"), bitmapControls);
    grid->addWidget(new QLabel(tr("的按钮位图"), bitmapControls), 0, 0);
    grid->addWidget(browse, 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(tr("相对路径为 C:\\Ovra3\\位图:"), bitmapControls), 1, 0, 1, 2);
    grid->addWidget(bitmapEdit, 2, 0, 1, 2);
    grid->addWidget(originalSizeCheck, 3, 0, 1, 2);
    return bitmapControls;
}

QWidget* ButtonSettingsDialog::buildSidePart() {
    auto* part = new QWidget(this);
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(tr("按钮名称"), part));
    nameEdit = unlimitedLineEdit(part);
    column->addWidget(nameEdit);
    // The bitmap part sits under the name edit and is hidden for plain buttons, so the hot-key row
    // moves up in that case.
    column->addWidget(buildBitmapPart());
    auto* hotKeyRow = new QGridLayout;
    hotKey = new QPushButton(tr("设置热键"), part);
    hotKeyField = new IntegerEdit(part);
    hotKeyRow->addWidget(hotKey, 0, 0, 2, 1);
    hotKeyRow->addWidget(new QLabel(tr("扫描键码"), part), 0, 1);
    hotKeyRow->addWidget(hotKeyField, 1, 1);
    column->addLayout(hotKeyRow);
    fields = new PositionLockFields(part);
    column->addWidget(fields);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    cancel = new QPushButton(tr("取消"), part);
    ok = new QPushButton(tr("确定"), part);
    // Making OK the default lets Enter accept the dialog. Cancel is placed before OK in this row.
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    return part;
}

void ButtonSettingsDialog::putValuesToControls() {
    functionGroup->setIndex(functionChoice);
    // The edit shows the not-yet-confirmed name, which is also where Browse writes.
    bitmapEdit->setText(bitmapNameShown);
    nameEdit->setText(buttonName);
    script->showScript(scriptText);
    oemEdit->setValue(oemCode);
    hotKeyField->setValue(hotKeyCode);
    fields->putValuesToControls();
    // plainButton may be set after construction, so visibility is applied here and again in
    // showEvent.
    showBitmapPartForKind();
}

bool ButtonSettingsDialog::takeValuesFromControls() {
    return takeFields(FieldExchange::OnBadNumber::Stop);
}

bool ButtonSettingsDialog::takeFields(FieldExchange::OnBadNumber rule) {
    FieldExchange take(runner, rule);
    // The choice and the texts are taken before any number. A bad number therefore still leaves
    // them in the members.
    functionChoice = functionGroup->index();
    bitmapNameShown = bitmapEdit->text();
    buttonName = nameEdit->text();
    // The current script is passed in, presumably so takeScript can fall back on it; ScriptEdit is
    // not shown.
    scriptText = script->takeScript(scriptText);
    // The chain stops at the first failing step, so a bad OEM code stops the hot-key code and
    // position from being taken.
    return take.number(*oemEdit, oemCode) && take.number(*hotKeyField, hotKeyCode) &&
           take.position(*fields) && take.allParsed();
}

void ButtonSettingsDialog::showEvent(QShowEvent* event) {
    SettingsDialog::showEvent(event);
    // This runs after the base class's showEvent, so the visibility matches plainButton as it
    // stands when the dialog appears.
    showBitmapPartForKind();
}

void ButtonSettingsDialog::showBitmapPartForKind() {
    bitmapControls->setVisible(!plainButton);
}

void ButtonSettingsDialog::originalSizeClicked(bool checked) {
    originalSize = checked;
    // Checking the box ties the position fields' size to the image, and unchecking it releases
    // them.
    fields->setSizeLockedToImage(checked);
}

void ButtonSettingsDialog::setHotKey() {
    // putValuesToControls below refills every control from the members. The GoOn rule first saves
    // whatever was typed, even around a bad number, so nothing is lost in the refill.
    takeFields(FieldExchange::OnBadNumber::GoOn);
    // Without a capture callback the step still runs both ways, and the hot-key code is left as it
    // was.
    if (captureHotKey)
        hotKeyCode = captureHotKey();
    putValuesToControls();
}

void ButtonSettingsDialog::browseForBitmap() {
    // Only the name changes: other edits keep what was typed and is not yet taken.
    if (browseBitmap && browseBitmap(bitmapNameShown))
        bitmapEdit->setText(bitmapNameShown);
}

bool ButtonSettingsDialog::confirmOk() {
    // This only informs and never refuses OK. Only the G-code check below can keep the dialog
    // open.
    warnAboutIgnoredCode();
    // A G-code function must be a single line. The script "G0 X1\nG0 Y2", or one ending in a
    // newline, shows the error and returns false.
    if (functionChoice == RunGCodeFunction && scriptText.contains(QLatin1Char('\n'))) {
        runner.showMessage(this,
                           tr("G-Code must not be more than one line \nor end with an "
                              "<Enter>"),
                           DialogRunner::applicationTitle(), QMessageBox::Critical,
                           QMessageBox::Ok);
        return false;
    }
    // Only an accepted dialog passes the browsed or typed name on. editSettings reads it back from
    // here.
    bitmapNameConfirmed = bitmapNameShown;
    return true;
}

void ButtonSettingsDialog::warnAboutIgnoredCode() {
    QString code = scriptText;
    qsizetype blanks = 0;
    // Only leading spaces are stripped, not tabs or trailing blanks. "   None" becomes "None" and
    // gives no warning, while "  G0 X1" with the Run function chosen gives one.
    while (blanks < code.size() && code[blanks] == QLatin1Char(' '))
        ++blanks;
    code.remove(0, blanks);
    const bool runsCode =
        functionChoice == RunGCodeFunction || functionChoice == RunVbScriptFunction;
    if (!code.isEmpty() && code != QStringLiteral("None") && !runsCode)
        runner.inform(this,
                      tr("You have entered GCode/VBScript but have not checked either "
                         "of these options\nso the code will be ignored"),
                      DialogRunner::applicationTitle());
    // The OEM warning is checked separately from the script warning, so both can appear for one
    // OK.
    warnIfOemCodeIgnored(functionChoice == OemCodeFunction, oemCode);
}

} // namespace ovra
