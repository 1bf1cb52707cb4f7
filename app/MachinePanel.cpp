#include "MachinePanel.h"

#include "BusyCursor.h"
#include "CachedScrollBar.h"
#include "DialogRunner.h"
#include "MachineLogView.h"
#include "MachineReadoutModel.h"
#include "OemTablesEditor.h"
#include "SimulatedMachine.h"
#include "SimulationFile.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

#include <set>

namespace ovra {

namespace {

bool litIn(const OemTables& tables, qint32 code) {
    const auto found = tables.ledStates.find(code);
    return found != tables.ledStates.end() && found->second;
}

// The tables a running machine goes on with after an edit: the edited actions, and the edited
// start values where they changed; every other value stays as the trial left it.
OemTables runningTablesAfterEdit(OemTables running, const OemTables& before,
                                 const OemTables& after) {
    for (const auto& [code, value] : before.droValues) {
        if (!after.droValues.contains(code))
            running.droValues.erase(code);
    }
    for (const auto& [code, value] : after.droValues) {
        const auto was = before.droValues.find(code);
        if (was == before.droValues.end() || was->second != value)
            running.droValues[code] = value;
    }
    std::set<qint32> leds;
    for (const auto* tables : {&before, &after}) {
        for (const auto& [code, lit] : tables->ledStates)
            leds.insert(code);
    }
    for (qint32 code : leds) {
        const bool lit = litIn(after, code);
        if (lit != litIn(before, code))
            running.ledStates[code] = lit;
    }
    running.buttonActions = after.buttonActions;
    running.toolTableFile = after.toolTableFile;
    return running;
}

} // namespace

MachinePanel::MachinePanel(SimulatedMachine& machine, const QString& setPath, DialogRunner& runner,
                           QWidget* parent)
    : QWidget(parent), machine(machine), setPath(setPath), runner(runner),
      programFolder(setPath.isEmpty() ? QString() : QFileInfo(setPath).absolutePath()) {
    load = new QPushButton(tr("载入G代码…"), this);
    connect(load, &QPushButton::clicked, this, &MachinePanel::chooseProgram);
    activity = new QLabel(this);

    readoutValues = new MachineReadoutModel(machine, this);
    readouts = new QTableView(this);
    readouts->setModel(readoutValues);
    // Shown anew on every entry of a trial: the bar's picture is kept while it is at rest.
    readouts->setVerticalScrollBar(new CachedScrollBar(Qt::Vertical, readouts));
    readouts->setSelectionBehavior(QAbstractItemView::SelectRows);
    readouts->horizontalHeader()->setStretchLastSection(true);
    readouts->verticalHeader()->setDefaultSectionSize(readouts->fontMetrics().height() + 4);
    // The code has a column of its own; a row header would be measured anew at each layout.
    readouts->verticalHeader()->hide();
    sizeReadoutColumns();

    auto* pages = new QTabWidget(this);
    pages->addTab(readouts, tr("数值"));
    oemPage = new QWidget(this);
    new QVBoxLayout(oemPage);
    const int oemTab = pages->addTab(oemPage, tr("OEM 表"));
    connect(pages, &QTabWidget::currentChanged, this, [this, oemTab](int index) {
        if (index == oemTab)
            buildOemPage();
    });
    log = new MachineLogView(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(pages);
    split->addWidget(log);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(load);
    layout->addWidget(makeCycleButtons());
    layout->addWidget(makeSpeedButtons());
    layout->addWidget(activity);
    layout->addWidget(split, 1);

    readSimulationFile();
    refresh();
}

MachinePanel::~MachinePanel() = default;

// Widths from the texts a column can hold, not from laying out each of its cells, which cost
// as much as the rest of entering a trial.
void MachinePanel::sizeReadoutColumns() {
    const QFontMetrics metrics = readouts->fontMetrics();
    const auto advance = [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text);
    };
    const int padding = 2 * readouts->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    for (const auto column : {MachineReadoutModel::KindColumn, MachineReadoutModel::CodeColumn,
                              MachineReadoutModel::NameColumn}) {
        readouts->setColumnWidth(column, readoutValues->widestText(column, advance) + padding);
    }
}

// A button that works the machine and shows the outcome at once, not a frame later.
QPushButton* MachinePanel::makeButton(const QString& text, std::function<void()> action) {
    auto* button = new QPushButton(text, this);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        action();
        refresh();
    });
    return button;
}

QWidget* MachinePanel::makeCycleButtons() {
    run = makeButton(tr("运行"), [this] { machine.cycleStart(); });
    hold = makeButton(tr("进给保持"), [this] { machine.feedHold(); });
    stopRun = makeButton(tr("停止"), [this] { machine.stop(); });
    singleBlock =
        makeButton(tr("单段"), [this] { machine.setSingleBlock(singleBlock->isChecked()); });
    singleBlock->setCheckable(true);
    reset = makeButton(tr("复位"), [this] { machine.toggleReset(); });
    reset->setCheckable(true);
    rewind = makeButton(tr("倒回"), [this] { machine.rewind(); });
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {run, hold, stopRun, singleBlock, reset, rewind})
        layout->addWidget(button);
    return row;
}

QWidget* MachinePanel::makeSpeedButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("时间倍速:"), row));
    speeds = new QButtonGroup(this);
    for (std::size_t index = 0; index < speedFactors.size(); ++index) {
        const double factor = speedFactors[index];
        auto* button = new QPushButton(tr("%1×").arg(factor), row);
        button->setCheckable(true);
        button->setChecked(index == 0);
        speeds->addButton(button, int(index));
        layout->addWidget(button);
    }
    connect(speeds, &QButtonGroup::idClicked, this,
            [this](int index) { emit speedChosen(speedFactors[std::size_t(index)]); });
    toEnd = new QPushButton(tr("到结束"), row);
    toEnd->setToolTip(tr("不等待，一直运行到程序结束或停下"));
    connect(toEnd, &QPushButton::clicked, this, &MachinePanel::runToEndAsked);
    layout->addWidget(toEnd);
    layout->addStretch();
    return row;
}

QAbstractButton& MachinePanel::speedButton(int index) const {
    return *speeds->button(index);
}

void MachinePanel::buildOemPage() {
    if (oemEdit)
        return;
    oemEdit = new OemTablesEditor(oemPage);
    oemEdit->setTables(edited);
    connect(oemEdit, &OemTablesEditor::edited, this, &MachinePanel::takeEditedTables);
    save = new QPushButton(tr("保存"), oemPage);
    save->setEnabled(!setPath.isEmpty() && edited != saved);
    if (setPath.isEmpty())
        save->setToolTip(tr("屏幕集保存后才能保存 OEM 表"));
    connect(save, &QPushButton::clicked, this, &MachinePanel::saveOemTables);
    oemPage->layout()->addWidget(oemEdit);
    static_cast<QVBoxLayout*>(oemPage->layout())->addWidget(save, 0, Qt::AlignRight);
}

QString MachinePanel::simulationFilePath() const {
    return setPath.isEmpty() ? QString() : SimulationFile::pathBeside(setPath);
}

void MachinePanel::readSimulationFile() {
    if (!setPath.isEmpty())
        readSimulationFrom(simulationFilePath());
}

void MachinePanel::readSimulationBeside(const QString& otherSet) {
    if (setPath.isEmpty() && !otherSet.isEmpty())
        readSimulationFrom(SimulationFile::pathBeside(otherSet));
}

// A file with errors gives empty tables rather than a part of what its writer meant.
void MachinePanel::readSimulationFrom(const QString& path) {
    SimulationFile::Read read = SimulationFile::readFile(path);
    for (const MachineMessage& message : read.messages)
        log->appendMessage(message);
    if (read.hasErrors())
        read.tables = {};
    edited = read.tables;
    saved = read.tables;
    if (oemEdit)
        oemEdit->setTables(edited);
    readoutValues->showOemCodesOf(edited);
    // The machine runs what the panel shows, also when it was made from the good part of a
    // broken file.
    if (machine.oemTables() != edited)
        machine.setOemTables(edited);
}

void MachinePanel::takeEditedTables(const OemTables& tables) {
    machine.setOemTables(runningTablesAfterEdit(machine.oemTables(), edited, tables));
    edited = tables;
    if (save)
        save->setEnabled(!setPath.isEmpty() && edited != saved);
    readoutValues->showOemCodesOf(edited);
    refresh();
    emit oemTablesChanged(edited);
}

bool MachinePanel::saveOemTables() {
    if (setPath.isEmpty())
        return false;
    const std::vector<MachineMessage> problems =
        SimulationFile::writeFile(simulationFilePath(), edited);
    for (const MachineMessage& message : problems)
        log->appendMessage(message);
    if (!problems.empty())
        return false;
    saved = edited;
    if (save)
        save->setEnabled(false);
    log->appendText(tr("OEM 表已保存到 %1").arg(QDir::toNativeSeparators(simulationFilePath())));
    return true;
}

void MachinePanel::chooseProgram() {
    const QString path =
        runner.getOpenFileName(this, tr("载入G代码"), programFolder,
                               tr("G代码 (*.nc *.ngc *.tap *.cnc *.gcode *.txt);;所有文件 (*)"));
    if (!path.isEmpty())
        loadProgram(path);
}

bool MachinePanel::loadProgram(const QString& path) {
    programFolder = QFileInfo(path).absolutePath();
    log->follow(machine);
    log->appendText(tr("载入 %1").arg(QDir::toNativeSeparators(path)));
    auto text = std::make_shared<ProgramText>();
    {
        // A long program takes a moment to read and plan.
        const BusyCursor reading;
        if (const auto refused = ProgramText::load(path, *text)) {
            log->appendMessage(*refused);
            emit programMessages({*refused});
            return false;
        }
        machine.loadProgram(text, QFileInfo(path).fileName());
    }
    refresh();
    if (machine.programText() != text.get() || !machine.program())
        return false; // the machine said why in its log
    emit programMessages(machine.program()->messages());
    emit programLoaded(path);
    return true;
}

void MachinePanel::refresh() {
    if (machine.revision() == shownRevision)
        return;
    shownRevision = machine.revision();
    readoutValues->refresh();
    log->follow(machine);
    singleBlock->setChecked(machine.singleBlock());
    reset->setChecked(machine.inReset());
    showActivity();
}

void MachinePanel::showActivity() {
    QString doing;
    switch (machine.activity()) {
    case MachineActivity::Idle:
        doing = tr("空闲");
        break;
    case MachineActivity::Running:
        doing = tr("运行中");
        break;
    case MachineActivity::Paused:
        doing = tr("暂停");
        break;
    case MachineActivity::Jogging:
        doing = tr("点动");
        break;
    case MachineActivity::Moving:
        doing = tr("回零点");
        break;
    case MachineActivity::Homing:
        doing = tr("回参考点");
        break;
    }
    activity->setText(machine.currentLine() > 0
                          ? tr("%1，第 %2 行").arg(doing).arg(machine.currentLine())
                          : doing);
}

void MachinePanel::setLanguage(FindingLanguage language) {
    log->setLanguage(language);
}

} // namespace ovra
