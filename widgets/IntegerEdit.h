#pragma once

#include <QLineEdit>

#include <optional>

namespace ovra {

class DialogRunner;

// A dialog's integer field. Taking its value shows the framework's message once when the
// text is not a signed decimal integer, so the dialog can stay open.
class IntegerEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit IntegerEdit(QWidget* parent = nullptr);

    void setValue(qint32 value);
    std::optional<qint32> takeValue(DialogRunner& runner);
    // Digits only, as the position fields of the settings dialogs accept.
    void acceptDigitsOnly();

    static QString notAnIntegerText() { return tr("请输入一个整数."); }
};

} // namespace ovra
