#include "LineField.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <limits>

namespace ovra {

LineField::LineField(Apply apply, const QString& buttonCaption, QWidget* parent)
    : PropertyField(parent), edit(new QLineEdit(this)), apply(apply) {
    edit->setMaxLength(std::numeric_limits<int>::max());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    if (!buttonCaption.isEmpty()) {
        sideButton = new QPushButton(buttonCaption, this);
        layout->addWidget(sideButton);
        connect(sideButton, &QPushButton::clicked, this, &PropertyField::buttonClicked);
    }
    setFocusProxy(edit);
    if (apply == Apply::WhileTyping)
        connect(edit, &QLineEdit::textEdited, this,
                [this](const QString& text) { emit edited(text, true); });
    connect(edit, &QLineEdit::editingFinished, this, &LineField::finish);
}

void LineField::showValue(const std::optional<QVariant>& value) {
    shownText = value ? value->toString() : QString();
    edit->setPlaceholderText(value ? QString() : mixedText());
    if (edit->text() != shownText)
        edit->setText(shownText);
}

void LineField::acceptDigitsOnly() {
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

void LineField::finish() {
    if (apply == Apply::WhenDone && edit->text() != shownText)
        emit edited(edit->text(), false);
    emit typingFinished();
}

} // namespace ovra
