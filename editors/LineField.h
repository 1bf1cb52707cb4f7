#pragma once

#include "PropertyField.h"

class QLineEdit;
class QPushButton;

namespace ovra {

// One line of text or a number. Texts apply as they are typed; numbers when the field is
// left or Enter is pressed, since half a number means nothing. An optional button sits
// beside it (browse, capture).
class LineField : public PropertyField {
    Q_OBJECT
public:
    enum class Apply { WhileTyping, WhenDone };
    LineField(Apply apply, const QString& buttonCaption = QString(), QWidget* parent = nullptr);

    void showValue(const std::optional<QVariant>& value) override;
    void acceptDigitsOnly();
    QLineEdit& lineEdit() { return *edit; }
    QPushButton* button() const { return sideButton; }

private:
    void finish();

    QLineEdit* edit;
    QPushButton* sideButton = nullptr;
    Apply apply;
    QString shownText;
};

} // namespace ovra
