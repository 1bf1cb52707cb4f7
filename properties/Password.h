#pragma once

#include <QByteArray>
#include <QDialog>

class QLineEdit;

namespace ovra {

// Asks for the password of a protected screen set while it loads. The entry shows as typed;
// closing without OK offers the empty text.
class Password : public QDialog {
    Q_OBJECT
public:
    explicit Password(QWidget* parent = nullptr);

    QString passwordText;
    QLineEdit* passwordEdit() const { return edit; }

    void accept() override;

private:
    QLineEdit* edit;
};

} // namespace ovra
