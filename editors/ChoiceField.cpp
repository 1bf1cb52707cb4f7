#include "ChoiceField.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>

namespace ovra {

ChoiceField::ChoiceField(const QStringList& choices, QWidget* parent)
    : PropertyField(parent), combo(new QComboBox(this)) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(choices);
    combo->setMaxVisibleItems(20);
    combo->completer()->setFilterMode(Qt::MatchContains);
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combo);
    setFocusProxy(combo);
    connect(combo, &QComboBox::activated, this, &ChoiceField::choose);
    // A search that matched nothing gives the field back its value.
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, &ChoiceField::restoreShown);
}

void ChoiceField::showValue(const std::optional<QVariant>& value) {
    const int index = value ? value->toInt() : -1;
    shownIndex = index >= 0 && index < combo->count() ? index : -1;
    combo->lineEdit()->setPlaceholderText(value ? QString() : mixedText());
    restoreShown();
}

void ChoiceField::choose(int index) {
    if (index == shownIndex)
        return;
    shownIndex = index;
    emit edited(index, false);
}

void ChoiceField::restoreShown() {
    if (combo->currentIndex() != shownIndex)
        combo->setCurrentIndex(shownIndex);
    const QString text = shownIndex >= 0 ? combo->itemText(shownIndex) : QString();
    if (combo->currentText() != text)
        combo->setEditText(text);
}

} // namespace ovra
