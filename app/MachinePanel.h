#pragma once

#include "MachineMessage.h"
#include "OemTables.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QTableView;

namespace ovra {

class DialogRunner;
class MachineLogView;
class MachineReadoutModel;
class OemTablesEditor;
class SimulatedMachine;

// The machine beside a trial run: the program, the cycle buttons, the speed of time, every
// readout with its value, the set's OEM tables and a log of what happened.
//
// The panel keeps no clock. The window steps the machine, calls refresh() once a frame and
// follows speedChosen() and runToEndAsked(). Edited OEM tables go to the machine at once: the
// actions and the start values that changed, while the values the trial set stay.
// oemTablesChanged() tells the window what the tables now hold.
class MachinePanel : public QWidget {
    Q_OBJECT
public:
    // Reads the OEM tables from the file beside `setPath`; an empty path is a set never saved.
    MachinePanel(SimulatedMachine& machine, const QString& setPath, DialogRunner& runner,
                 QWidget* parent = nullptr);
    ~MachinePanel() override;

    // The OEM tables as edited, which the machine should run with.
    const OemTables& oemTables() const { return edited; }
    QString simulationFilePath() const;
    // An untitled set begun from a starter runs with the starter's OEM tables, read from beside
    // it; they are saved beside the set once it has a name of its own, never over the starter's.
    void readSimulationBeside(const QString& otherSet);
    static constexpr std::array<double, 3> speedFactors{1, 10, 100};

    QPushButton& loadButton() const { return *load; }
    QPushButton& runButton() const { return *run; }
    QPushButton& holdButton() const { return *hold; }
    QPushButton& stopButton() const { return *stopRun; }
    QPushButton& singleBlockButton() const { return *singleBlock; }
    QPushButton& resetButton() const { return *reset; }
    QPushButton& rewindButton() const { return *rewind; }
    QAbstractButton& speedButton(int index) const;
    QPushButton& toEndButton() const { return *toEnd; }
    // What the machine is doing and the line it is at.
    QLabel& activityLabel() const { return *activity; }
    QTableView& readoutView() const { return *readouts; }
    MachineReadoutModel& readoutModel() const { return *readoutValues; }
    // The OEM page is built when first shown: most trials never open it, and entering a trial
    // should cost little.
    OemTablesEditor& oemEditor() {
        buildOemPage();
        return *oemEdit;
    }
    QPushButton& saveButton() {
        buildOemPage();
        return *save;
    }
    MachineLogView& logView() const { return *log; }

public slots:
    // For drag and drop and the command line; false when the file could not be read or the
    // machine refused it.
    bool loadProgram(const QString& path);
    // Asks for a program file and loads it.
    void chooseProgram();
    // Once a frame: the values, the log and the buttons follow the machine.
    void refresh();
    void setLanguage(FindingLanguage language);
    // Writes the edited OEM tables beside the set.
    bool saveOemTables();

signals:
    // The problems of the program just loaded, none when it planned cleanly.
    void programMessages(const std::vector<MachineMessage>& messages);
    void programLoaded(const QString& path);
    void speedChosen(double factor);
    void runToEndAsked();
    void oemTablesChanged(const OemTables& tables);

private:
    QWidget* makeCycleButtons();
    QWidget* makeSpeedButtons();
    void buildOemPage();
    void sizeReadoutColumns();
    QPushButton* makeButton(const QString& text, std::function<void()> action);
    void readSimulationFile();
    void readSimulationFrom(const QString& path);
    void takeEditedTables(const OemTables& tables);
    void showActivity();

    SimulatedMachine& machine;
    QString setPath;
    DialogRunner& runner;
    QString programFolder;
    OemTables edited;
    OemTables saved;
    // None until the first refresh, which shows the machine whatever its revision.
    std::optional<quint64> shownRevision;

    QPushButton* load;
    QPushButton* run;
    QPushButton* hold;
    QPushButton* stopRun;
    QPushButton* singleBlock;
    QPushButton* reset;
    QPushButton* rewind;
    QButtonGroup* speeds;
    QPushButton* toEnd;
    QLabel* activity;
    MachineReadoutModel* readoutValues;
    QTableView* readouts;
    QWidget* oemPage = nullptr;
    OemTablesEditor* oemEdit = nullptr;
    QPushButton* save = nullptr;
    MachineLogView* log;
};

} // namespace ovra
