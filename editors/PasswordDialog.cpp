/*
 * Builds the password prompt: a line edit that starts masked, a check box whose toggling switches
 * the edit between masked and plain echo, and a default OK button. Only OK copies the typed text
 * into passwordText before closing; any other way of closing leaves passwordText as it was.
 */
#include "PasswordDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ovra {

PasswordDialog::PasswordDialog(QWidget* parent)
    : QDialog(parent), edit(new QLineEdit(this)), showText(new QCheckBox(tr("显示密码"), this)) {
    setWindowTitle(tr("密码保护!!"));
    edit->setEchoMode(QLineEdit::Password);
    connect(showText, &QCheckBox::toggled, this, [this](bool shown) {
        edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &PasswordDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("这个screenset是有密码保护."), this), 0, 0, 1, 2);
    layout->addWidget(new QLabel(tr("请输入密码,然后点击确定."), this), 1, 0, 1, 2);
    layout->addWidget(new QLabel(tr("密码:"), this), 2, 0);
    layout->addWidget(edit, 2, 1);
    layout->addWidget(showText, 3, 1);
    layout->addWidget(ok, 4, 1, Qt::AlignRight);
}

void PasswordDialog::accept() {
    // The text is read once here rather than as it is typed.
    passwordText = edit->text();
    QDialog::accept();
}

} // namespace ovra
