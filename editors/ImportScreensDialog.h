#pragma once

#include <QDialog>
#include <QImage>

#include <array>
#include <map>
#include <vector>

class QComboBox;
class QTableWidget;

namespace ovra {

class DialogRunner;

// 导入屏幕: the screens of another set, each drawn small with its number and control count,
// to tick and give the number it takes here. Numbers empty here are offered first; a number in
// use is asked about on OK: its controls are replaced, or the imported ones merge on top.
class ImportScreensDialog : public QDialog {
    Q_OBJECT
public:
    struct Offer {
        qint32 screen;
        std::size_t controls;
        QImage thumbnail;
    };
    struct Choice {
        qint32 from;
        qint32 to;
    };

    // `occupied`: how many controls each screen here holds, for those that hold any.
    ImportScreensDialog(DialogRunner& runner, const std::vector<Offer>& offers,
                        const std::map<qint32, std::size_t>& occupied, QWidget* parent = nullptr);

    void accept() override;

    // The ticked screens in the order offered, with the numbers they take here.
    std::vector<Choice> choices() const;
    // The numbers in use here whose controls go, as answered on OK.
    const std::vector<qint32>& replacedScreens() const { return replaced; }

    // The numbers a screen can take here: 1 to 15, 50 and the persistent controls.
    static constexpr std::array<qint32, 17> targetScreens{1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                          10, 11, 12, 13, 14, 15, 50, 0};
    static QString screenName(qint32 screen);

private:
    void addRow(int row, const Offer& offer, qint32 target);
    std::vector<qint32> defaultTargets(const std::vector<Offer>& offers) const;
    bool askAboutOccupied();

    DialogRunner& runner;
    std::map<qint32, std::size_t> occupied;
    QTableWidget* table;
    std::vector<qint32> offeredScreens;
    std::vector<QComboBox*> targetLists;
    std::vector<qint32> replaced;
};

} // namespace ovra
