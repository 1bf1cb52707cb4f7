#pragma once

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace ovra {

// Asks for the password of a protected screen set while it loads. The entry is masked unless
// the user asks to see it; closing without OK offers the empty text.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget* parent = nullptr);

    QString passwordText;
    QLineEdit* passwordEdit() const { return edit; }

    void accept() override;

private:
    QLineEdit* edit;
    QCheckBox* showText;
};

} // namespace ovra
