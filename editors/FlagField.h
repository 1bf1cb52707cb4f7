#pragma once

#include "PropertyField.h"

class QCheckBox;

namespace ovra {

// A yes-or-no field; the mixed state shows partly checked, and a click sets every control.
class FlagField : public PropertyField {
    Q_OBJECT
public:
    explicit FlagField(QWidget* parent = nullptr);

    void showValue(const std::optional<QVariant>& value) override;
    QCheckBox& checkBox() { return *box; }

private:
    QCheckBox* box;
};

} // namespace ovra
