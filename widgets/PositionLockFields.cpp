#include "PositionLockFields.h"

#include "IntegerEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

PositionLockFields::PositionLockFields(QWidget* parent, const QString& title) : QWidget(parent) {
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    const char* const labels[4] = {QT_TRANSLATE_NOOP("ovra::PositionLockFields", "左上X坐标:"),
                                   QT_TRANSLATE_NOOP("ovra::PositionLockFields", "左上Y坐标:"),
                                   QT_TRANSLATE_NOOP("ovra::PositionLockFields", "宽度:"),
                                   QT_TRANSLATE_NOOP("ovra::PositionLockFields", "高度:")};
    for (int i = 0; i < 4; ++i) {
        edits[i] = new IntegerEdit(box);
        edits[i]->acceptDigitsOnly();
        edits[i]->setReadOnly(true);
        grid->addWidget(new QLabel(tr(labels[i]), box), i, 0);
        grid->addWidget(edits[i], i, 1);
    }
    enableButton = new QPushButton(tr("启用输入"), box);
    grid->addWidget(enableButton, 4, 1);
    lock = new QCheckBox(tr("锁定控件"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(lock);
    connect(enableButton, &QPushButton::clicked, this, &PositionLockFields::enableInput);
}

void PositionLockFields::Values::setFrom(const Rect& rect) {
    left = rect.left;
    top = rect.top;
    width = clampToInt32(rect.width());
    height = clampToInt32(rect.height());
}

void PositionLockFields::setFromRecord(const Rect& rect, bool locked) {
    Values v;
    v.setFrom(rect);
    left = v.left;
    top = v.top;
    width = v.width;
    height = v.height;
    lockChecked = locked ? 1 : 0;
}

Rect PositionLockFields::rect() const {
    return Rect::fromSize(left, top, width, height);
}

void PositionLockFields::putValuesToControls() {
    const qint32 values[4] = {left, top, width, height};
    for (int i = 0; i < 4; ++i)
        edits[i]->setValue(values[i]);
    lock->setChecked(lockChecked == 1);
}

bool PositionLockFields::takeValuesFromControls(DialogRunner& runner) {
    // All four or none: a refused OK followed by Cancel must not leave half the edits behind.
    qint32 taken[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<qint32> value = edits[i]->takeValue(runner);
        if (!value)
            return false;
        taken[i] = *value;
    }
    left = taken[0];
    top = taken[1];
    width = taken[2];
    height = taken[3];
    lockChecked = lock->isChecked() ? 1 : 0;
    return true;
}

void PositionLockFields::enableInput() {
    inputEnabled = true;
    for (IntegerEdit* edit : edits)
        edit->setReadOnly(false);
}

void PositionLockFields::setSizeLockedToImage(bool lockedToImage) {
    const bool writable = !lockedToImage && inputEnabled;
    edits[2]->setReadOnly(!writable);
    edits[3]->setReadOnly(!writable);
}

} // namespace ovra
