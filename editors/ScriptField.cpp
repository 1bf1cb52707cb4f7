#include "ScriptField.h"

#include "ScriptEdit.h"

#include <QEvent>
#include <QHBoxLayout>

namespace ovra {

ScriptField::ScriptField(QWidget* parent) : PropertyField(parent), edit(new ScriptEdit(this)) {
    edit->setMinimumHeight(60);
    edit->setMaximumHeight(120);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    setFocusProxy(edit);
    edit->installEventFilter(this);
    connect(edit, &ScriptEdit::textChanged, this, &ScriptField::textChanged);
}

void ScriptField::showValue(const std::optional<QVariant>& value) {
    const QString lines = asTyped(value ? value->toString() : QString());
    edit->setPlaceholderText(value ? QString() : mixedText());
    // Only when it differs, so the cursor stays where the user types.
    if (edit->toPlainText() == lines)
        return;
    showing = true;
    edit->setPlainText(lines);
    showing = false;
}

QString ScriptField::asTyped(QString script) {
    return script.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void ScriptField::textChanged() {
    if (!showing)
        emit edited(edit->toPlainText(), true);
}

bool ScriptField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit && event->type() == QEvent::FocusOut)
        emit typingFinished();
    return PropertyField::eventFilter(watched, event);
}

} // namespace ovra
