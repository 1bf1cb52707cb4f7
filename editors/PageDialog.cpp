/*
 * Builds the page-number dialog: an integer field preset from pageValue with its text selected,
 * and a default OK button wired to accept, which closes only once the field yields a value.
 */
#include "PageDialog.h"

#include "IntegerEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace ovra {

PageDialog::PageDialog(DialogRunner& runner, QWidget* parent)
    : QDialog(parent), runner(runner), edit(new IntegerEdit(this)) {
    setWindowTitle(tr("选择页面"));
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &PageDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("设置页码"), this), 0, 0);
    layout->addWidget(edit, 0, 1);
    layout->addWidget(ok, 1, 1, Qt::AlignRight);
    edit->setValue(pageValue);
    edit->selectAll();
}

void PageDialog::accept() {
    // Without a value the dialog stays open and pageValue keeps what it held.
    const std::optional<qint32> value = edit->takeValue(runner);
    if (!value)
        return;
    pageValue = *value;
    QDialog::accept();
}

} // namespace ovra
