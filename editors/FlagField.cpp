#include "FlagField.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace ovra {

FlagField::FlagField(QWidget* parent) : PropertyField(parent), box(new QCheckBox(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    setFocusProxy(box);
    // Clicked, not toggled: only the user's click is an edit, and it never lands on "mixed".
    connect(box, &QCheckBox::clicked, this, [this](bool checked) {
        box->setTristate(false);
        emit edited(checked ? 1 : 0, false);
    });
}

void FlagField::showValue(const std::optional<QVariant>& value) {
    box->setTristate(!value);
    box->setCheckState(!value                ? Qt::PartiallyChecked
                       : value->toInt() == 1 ? Qt::Checked
                                             : Qt::Unchecked);
}

} // namespace ovra
