#pragma once

#include <QDialog>

namespace ovra {

class DialogRunner;
class IntegerEdit;

// Asks for the number of the screen to design. Opens with 0 whatever screen is shown; any
// integer is accepted. Escape and the close box cancel and keep the value.
class PageDialog : public QDialog {
    Q_OBJECT
public:
    PageDialog(DialogRunner& runner, QWidget* parent = nullptr);

    qint32 pageValue = 0;
    IntegerEdit* pageEdit() const { return edit; }

    void accept() override;

private:
    DialogRunner& runner;
    IntegerEdit* edit;
};

} // namespace ovra
