#pragma once

#include <QPlainTextEdit>

namespace ovra {

// The G-code line or VB script of a button. Enter inserts a line break. A text that the user
// leaves alone comes back exactly as it was set, so the carriage returns of a script written on
// the controller survive although the edit shows them as plain line breaks.
class ScriptEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ScriptEdit(QWidget* parent = nullptr);

    void showScript(const QString& script);
    // The script as set when the shown text is unchanged, else the text as typed.
    QString takeScript(const QString& script) const;

private:
    QString shownText;
};

} // namespace ovra
