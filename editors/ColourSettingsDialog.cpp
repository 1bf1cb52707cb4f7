/*
 * Builds one row per screen colour, with a label, a swatch and a redefine button, from a fixed
 * table that maps each row to a ScreenColour. A redefine click runs the colour picker through the
 * DialogRunner and writes the result straight into the caller's ScreenColours. It then repaints
 * that row's swatch and emits coloursChanged with the whole set. OK and Cancel only accept or
 * reject: the dialog keeps no copy of its own to restore, so undoing a cancelled session is left
 * to whoever passed the colours in.
 */
#include "ColourSettingsDialog.h"

#include "ColourRef.h"
#include "DialogRunner.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Pairs a row's colour with its untranslated label; QT_TRANSLATE_NOOP only marks the text, and the
// constructor translates it with tr in the same context.
struct RowInfo {
    ScreenColour colour;
    const char* label;
};

// The on-screen row order is this table's order, and colourOfRow reads it, so reordering entries
// moves rows without touching any other code.
constexpr std::array<RowInfo, ColourSettingsDialog::rowCount> rowTable{{
    {ScreenColour::droBackground,
     QT_TRANSLATE_NOOP("ovra::ColourSettingsDialog", "DRO 背景(正常)")},
    {ScreenColour::droBackgroundSelected,
     QT_TRANSLATE_NOOP("ovra::ColourSettingsDialog", "DRO 背景(被选择)")},
    {ScreenColour::droTextColour, QT_TRANSLATE_NOOP("ovra::ColourSettingsDialog", "DRO 编号")},
    {ScreenColour::labelTextColour, QT_TRANSLATE_NOOP("ovra::ColourSettingsDialog", "标签文本")},
    {ScreenColour::mdiBackground,
     QT_TRANSLATE_NOOP("ovra::ColourSettingsDialog", "MDI 背景(正常)")},
    {ScreenColour::mdiBackgroundSelected,
     QT_TRANSLATE_NOOP("ovra::ColourSettingsDialog", "MDI 背景(被选择)")},
    {ScreenColour::mdiTextColour, QT_TRANSLATE_NOOP("ovra::ColourSettingsDialog", "MDI 文本")},
    {ScreenColour::screenBackground, QT_TRANSLATE_NOOP("ovra::ColourSettingsDialog", "屏幕背景")},
    {ScreenColour::gcodeBackground,
     QT_TRANSLATE_NOOP("ovra::ColourSettingsDialog", "G代码背景        ")},
    {ScreenColour::gcodeTextColour, QT_TRANSLATE_NOOP("ovra::ColourSettingsDialog", "G代码文本")},
}};

// The frame paints its background from the palette's Window role, which paintSwatch sets, so
// autoFillBackground must stay on for the colour to show; the minimum size keeps an empty frame
// visible as a block.
QFrame* newSwatch(QWidget* parent) {
    auto* swatch = new QFrame(parent);
    swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatch->setAutoFillBackground(true);
    swatch->setMinimumSize(96, 22);
    return swatch;
}

} // namespace

ColourSettingsDialog::ColourSettingsDialog(DialogRunner& runner, ScreenColours& colours,
                                           QWidget* parent)
    : QDialog(parent), runner(runner), colours(colours) {
    setWindowTitle(tr("颜色设置"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setColumnStretch(1, 1);
    // Each click lambda captures its own row index, so a button always redefines its own row;
    // paintSwatch at the end shows the current colour before the dialog first appears.
    for (int row = 0; row < rowCount; ++row) {
        Row& widgets = rows[std::size_t(row)];
        widgets.label = new QLabel(tr(rowTable[std::size_t(row)].label), this);
        widgets.swatch = newSwatch(this);
        widgets.button = new QPushButton(tr("新定义"), this);
        // Without this, a focused redefine button would become the default and take Enter away
        // from OK, which is the one button set as default.
        widgets.button->setAutoDefault(false);
        connect(widgets.button, &QPushButton::clicked, this, [this, row] { redefineRow(row); });
        grid->addWidget(widgets.label, row, 0);
        grid->addWidget(widgets.swatch, row, 1);
        grid->addWidget(widgets.button, row, 2);
        paintSwatch(row);
    }
    auto* buttons = new QDialogButtonBox(this);
    ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &ColourSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ColourSettingsDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(buttons);
}

// at() throws std::out_of_range for a row outside 0 to rowCount - 1 instead of reading past the
// table.
ScreenColour ColourSettingsDialog::colourOfRow(int row) {
    return rowTable.at(std::size_t(row)).colour;
}

quint32 ColourSettingsDialog::pickColour(quint32 current) {
    // Qt's picker always shows its custom-colour part; a Windows colour has no alpha to offer.
    QColorDialog picker(colourFromRef(current), this);
    // A rejected picker or an invalid colour returns `current`, so the caller writes back the same
    // value it read.
    if (runner.runModal(picker) != QDialog::Accepted || !picker.currentColor().isValid())
        return current;
    return refFromColour(picker.currentColor());
}

// Writes and emits even when the picker was cancelled; in that case the value stored is the one
// already there, so listeners see an unchanged set.
void ColourSettingsDialog::redefineRow(int row) {
    const ScreenColour colour = colourOfRow(row);
    colours.setValue(colour, pickColour(colours.value(colour)));
    paintSwatch(row);
    emit coloursChanged(colours);
}

// The palette is copied, changed and set back, because a widget's palette can only be replaced as
// a whole.
void ColourSettingsDialog::paintSwatch(int row) {
    QFrame* swatch = rows[std::size_t(row)].swatch;
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colourFromRef(colours.value(colourOfRow(row))));
    swatch->setPalette(palette);
}

} // namespace ovra
