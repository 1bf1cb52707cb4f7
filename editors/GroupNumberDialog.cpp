/*
 * A one-field dialog: the IntegerEdit starts at groupValue's initial 0 with its text selected, so
 * typing replaces it. OK stores a number in groupValue only when takeValue yields one.
 */
#include "GroupNumberDialog.h"

#include "IntegerEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace ovra {

GroupNumberDialog::GroupNumberDialog(DialogRunner& runner, QWidget* parent)
    : QDialog(parent), runner(runner), edit(new IntegerEdit(this)) {
    setWindowTitle(tr("分组号码"));
    auto* ok = new QPushButton(tr("确定"), this);
    auto* cancel = new QPushButton(tr("取消"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &GroupNumberDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &GroupNumberDialog::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("分组号码"), this), 0, 0);
    layout->addWidget(edit, 0, 1);
    layout->addWidget(ok, 0, 2);
    layout->addWidget(cancel, 1, 2);
    edit->setValue(groupValue);
    edit->selectAll();
}

// When takeValue gives nothing, the dialog stays open and groupValue keeps its previous value.
void GroupNumberDialog::accept() {
    const std::optional<qint32> value = edit->takeValue(runner);
    if (!value)
        return;
    groupValue = *value;
    QDialog::accept();
}

} // namespace ovra
