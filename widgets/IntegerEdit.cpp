#include "IntegerEdit.h"

#include "DialogInteger.h"
#include "DialogRunner.h"

#include <QRegularExpressionValidator>

namespace ovra {

IntegerEdit::IntegerEdit(QWidget* parent) : QLineEdit(parent) {}

void IntegerEdit::setValue(qint32 value) {
    setText(QString::number(value));
}

std::optional<qint32> IntegerEdit::takeValue(DialogRunner& runner) {
    const std::optional<qint32> value = parseDialogInteger(text());
    if (!value) {
        runner.showMessage(window(), notAnIntegerText(), DialogRunner::applicationTitle(),
                           QMessageBox::Warning, QMessageBox::Ok);
        setFocus();
        selectAll();
    }
    return value;
}

void IntegerEdit::acceptDigitsOnly() {
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

} // namespace ovra
