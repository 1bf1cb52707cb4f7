#pragma once

#include <QVariant>
#include <QWidget>

#include <optional>

namespace ovra {

// One editor of the property panel. It shows the value the selected controls share, or a
// mixed state when they differ, and reports what the user enters: an int for choices and
// flags, the text as typed for everything else.
class PropertyField : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Nothing shows the mixed state.
    virtual void showValue(const std::optional<QVariant>& value) = 0;

    static QString mixedText() { return tr("多个值"); }

signals:
    // `typing` while a text is still being typed: such edits fold into one undo step until
    // typingFinished.
    void edited(const QVariant& value, bool typing);
    void typingFinished();
    // The field's button: browse or capture.
    void buttonClicked();
};

} // namespace ovra
