#include "ScriptEdit.h"

namespace ovra {

ScriptEdit::ScriptEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
}

void ScriptEdit::showScript(const QString& script) {
    QString lines = script;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(lines);
    shownText = toPlainText();
}

QString ScriptEdit::takeScript(const QString& script) const {
    const QString text = toPlainText();
    return text == shownText ? script : text;
}

} // namespace ovra
