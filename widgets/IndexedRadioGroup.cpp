#include "IndexedRadioGroup.h"

#include <QRadioButton>

namespace ovra {

IndexedRadioGroup::IndexedRadioGroup(QObject* parent) : QObject(parent) {}

QRadioButton* IndexedRadioGroup::add(const QString& caption, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    group.addButton(button, int(buttons.size()));
    buttons << button;
    return button;
}

int IndexedRadioGroup::index() const {
    return group.checkedId();
}

void IndexedRadioGroup::setIndex(int index) {
    // An exclusive group cannot be emptied by unchecking: lift exclusivity for a moment.
    group.setExclusive(false);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == index);
    group.setExclusive(true);
}

} // namespace ovra
