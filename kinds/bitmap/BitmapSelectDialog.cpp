#include "BitmapSelectDialog.h"

#include "PositionLockFields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ovra {

BitmapSelectDialog::BitmapSelectDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), name(new QPlainTextEdit(this)),
      browse(new QPushButton(tr("浏览"), this)),
      originalBox(new QCheckBox(tr("图像是位图的原始大小"), this)),
      fields(new PositionLockFields(this)) {
    setWindowTitle(tr("选择位图"));
    name->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    name->setFixedHeight(name->fontMetrics().lineSpacing() * 3 + 12);
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &BitmapSelectDialog::accept);
    connect(browse, &QPushButton::clicked, this, &BitmapSelectDialog::browseClicked);
    connect(originalBox, &QCheckBox::clicked, this, &BitmapSelectDialog::originalSizeClicked);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("相对路径为 C:\\Ovra3\\位图:"), this), 0, 0, 1, 2);
    layout->addWidget(name, 1, 0);
    layout->addWidget(browse, 1, 1, Qt::AlignTop);
    layout->addWidget(originalBox, 2, 0, 1, 2);
    layout->addWidget(fields, 3, 0);
    layout->addWidget(ok, 3, 1, Qt::AlignBottom);
}

void BitmapSelectDialog::putValuesToControls() {
    name->setPlainText(bitmapName);
    fields->putValuesToControls();
}

bool BitmapSelectDialog::takeValuesFromControls() {
    bitmapName = name->toPlainText();
    return fields->takeValuesFromControls(runner);
}

void BitmapSelectDialog::browseClicked() {
    if (!browseBitmap || !browseBitmap(bitmapName))
        return;
    // The chosen name shows; other fields return to their values, as the exchange does.
    putValuesToControls();
}

void BitmapSelectDialog::originalSizeClicked(bool checked) {
    originalSize = checked;
    fields->setSizeLockedToImage(checked);
}

} // namespace ovra
