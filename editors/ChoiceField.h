#pragma once

#include "PropertyField.h"

class QComboBox;

namespace ovra {

// A choice from a long list, searchable by typing any part of a caption. Values outside the
// list (none chosen, or from a newer controller) show as an empty field.
class ChoiceField : public PropertyField {
    Q_OBJECT
public:
    ChoiceField(const QStringList& choices, QWidget* parent = nullptr);

    void showValue(const std::optional<QVariant>& value) override;
    QComboBox& comboBox() { return *combo; }

private:
    void choose(int index);
    void restoreShown();

    QComboBox* combo;
    int shownIndex = -1;
};

} // namespace ovra
