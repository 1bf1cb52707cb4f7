#pragma once

#include "DialogRunner.h"

#include <QDialog>

#include <deque>
#include <functional>

namespace ovra::test {

// Stands in for the user at every message box and modal dialog: messages are recorded and
// answered from a queue, dialogs are handed to queued handlers instead of running a loop.
class ScriptedDialogs : public DialogRunner {
public:
    struct Message {
        QString text;
        QString caption;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    using DialogHandler = std::function<int(QDialog&)>;

    std::vector<Message> messages;
    std::deque<QMessageBox::StandardButton> answers;
    std::deque<DialogHandler> dialogHandlers;
    std::deque<QString> fileNames;
    int dialogsRun = 0;

    QMessageBox::StandardButton showMessage(QWidget*, const QString& text, const QString& caption,
                                            QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons) override {
        messages.push_back({text, caption, icon, buttons});
        if (answers.empty())
            return QMessageBox::Ok;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    int runModal(QDialog& dialog) override {
        ++dialogsRun;
        if (dialogHandlers.empty())
            return QDialog::Rejected; // as if closed with Escape
        DialogHandler handler = std::move(dialogHandlers.front());
        dialogHandlers.pop_front();
        return handler(dialog);
    }

    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return nextFileName();
    }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return nextFileName();
    }

private:
    QString nextFileName() {
        if (fileNames.empty())
            return {};
        QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

// Presses the dialog's default button the way a user would and reports the outcome; a dialog
// that refuses its input stays open and reports Rejected.
inline int pressOk(QDialog& dialog) {
    dialog.accept();
    return dialog.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}

} // namespace ovra::test
