/*
 * Builds the password prompt: three labels, a line edit and an OK button set as the default, so
 * Enter accepts. The typed text is copied into passwordText only in accept. A dialog closed any
 * other way leaves passwordText as it was, which is empty if it was never accepted.
 */
#include "Password.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ovra {

Password::Password(QWidget* parent) : QDialog(parent), edit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("密码保护!!"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    // Connected to the overridden accept, so the text is copied before the dialog closes.
    connect(ok, &QPushButton::clicked, this, &Password::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("这个screenset是有密码保护."), this), 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("请输入密码,然后点击确定."), this), 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("密码:"), this), 2, 0);
    layout->addWidget(edit, 2, 1);
    layout->addWidget(ok, 3, 1, Qt::AlignRight);
}

void Password::accept() {
    passwordText = edit->text();
    QDialog::accept();
}

} // namespace ovra
