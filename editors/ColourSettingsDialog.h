#pragma once

#include "ScreenColours.h"

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace ovra {

class DialogRunner;

// Shows the ten screen colours as solid swatches; a row's "新定义" button replaces its colour
// through the colour picker at once; the caller restores the old colours on cancel.
class ColourSettingsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int rowCount = ScreenColours::count;

    ColourSettingsDialog(DialogRunner& runner, ScreenColours& colours, QWidget* parent = nullptr);

    // The colour chosen in the colour picker, or `current` when it is cancelled.
    quint32 pickColour(quint32 current);

    // Rows are in the dialog's order, which is not the file order.
    static ScreenColour colourOfRow(int row);
    QLabel* rowLabel(int row) const { return rows.at(std::size_t(row)).label; }
    QFrame* swatch(int row) const { return rows.at(std::size_t(row)).swatch; }
    QPushButton* redefineButton(int row) const { return rows.at(std::size_t(row)).button; }
    QPushButton* okButton() const { return ok; }
    QPushButton* cancelButton() const { return cancel; }

private:
    struct Row {
        QLabel* label = nullptr;
        QFrame* swatch = nullptr;
        QPushButton* button = nullptr;
    };

    void redefineRow(int row);
signals:
    // A row took a new colour: what the dialog holds now, to show at once.
    void coloursChanged(const ScreenColours& colours);

private:
    void paintSwatch(int row);

    DialogRunner& runner;
    ScreenColours& colours;
    std::array<Row, rowCount> rows;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

} // namespace ovra
