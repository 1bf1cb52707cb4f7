#pragma once

#include <QDialog>

namespace ovra {

class DialogRunner;
class IntegerEdit;

// Asks for the group number given to the selected controls. Opens with 0, not with the
// selection's present group.
class GroupNumberDialog : public QDialog {
    Q_OBJECT
public:
    GroupNumberDialog(DialogRunner& runner, QWidget* parent = nullptr);

    qint32 groupValue = 0;
    IntegerEdit* groupEdit() const { return edit; }

    void accept() override;

private:
    DialogRunner& runner;
    IntegerEdit* edit;
};

} // namespace ovra
