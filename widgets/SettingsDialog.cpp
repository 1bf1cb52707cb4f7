#include "SettingsDialog.h"

#include "CodePage.h"
#include "DialogInteger.h"
#include "DialogRunner.h"
#include "IntegerEdit.h"

namespace ovra {

SettingsDialog::SettingsDialog(DialogRunner& runner, QWidget* parent)
    : QDialog(parent), runner(runner) {}

// Every number is checked before any value is taken: a refused OK followed by Cancel must not
// leave half of the edits in the values, which are copied back however the dialog closes.
bool SettingsDialog::numbersParse() {
    for (IntegerEdit* edit : findChildren<IntegerEdit*>()) {
        if (!parseDialogInteger(edit->text())) {
            edit->takeValue(runner); // shows the message and puts the focus there
            return false;
        }
    }
    return true;
}

void SettingsDialog::warnIfOemCodeIgnored(bool oemCodeChosen, qint32 oemCode) {
    if (!oemCodeChosen && oemCode != 0)
        runner.inform(this,
                      tr("You have not checked 'OEM code' so the code value will be "
                         "ignored"),
                      DialogRunner::applicationTitle());
}

QString SettingsDialog::notStorableMessage(const QByteArray& codePageName,
                                           const QStringList& missing) {
    return tr("代码页 %1 无法保存这些字符: %2\n请改用其他文字或选择其他编码.")
        .arg(QString::fromLatin1(codePageName), missing.join(u' '));
}

bool SettingsDialog::textsStorable() {
    if (!codePage)
        return true;
    const QStringList texts = storedTexts();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i < textsAtStart->size() && texts[i] == textsAtStart->at(i))
            continue;
        const QStringList missing = codePage->charactersNotStorable(texts[i]);
        if (missing.isEmpty())
            continue;
        runner.showMessage(this, notStorableMessage(codePage->name(), missing),
                           DialogRunner::applicationTitle(), QMessageBox::Warning, QMessageBox::Ok);
        return false;
    }
    return true;
}

void SettingsDialog::accept() {
    if (!textsAtStart)
        textsAtStart = storedTexts();
    if (!numbersParse() || !takeValuesFromControls() || !textsStorable() || !confirmOk())
        return;
    QDialog::accept();
}

} // namespace ovra
