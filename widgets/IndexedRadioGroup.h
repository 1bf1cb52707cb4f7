#pragma once

#include <QButtonGroup>
#include <QList>

class QRadioButton;
class QWidget;

namespace ovra {

// Radio buttons whose stored value is the position of the checked one, counted from 0; -1
// when none is checked. The controller reads these positions, so the order is the contract.
class IndexedRadioGroup : public QObject {
    Q_OBJECT
public:
    explicit IndexedRadioGroup(QObject* parent = nullptr);

    QRadioButton* add(const QString& caption, QWidget* parent);
    int index() const;
    // Any value outside the buttons leaves none checked.
    void setIndex(int index);
    QRadioButton* button(int index) const { return buttons.value(index); }
    int size() const { return int(buttons.size()); }

private:
    QButtonGroup group;
    QList<QRadioButton*> buttons;
};

} // namespace ovra
