#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

namespace ovra {

// The one way the program shows a message box and runs a modal dialog. Tests replace it to
// read the texts and to drive dialogs without nested event loops.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;

    virtual QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text,
                                                    const QString& caption, QMessageBox::Icon icon,
                                                    QMessageBox::StandardButtons buttons);
    // Returns the dialog's result code (QDialog::Accepted or Rejected, or a custom code).
    virtual int runModal(QDialog& dialog);

    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter);
    virtual QString getSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& suggestion, const QString& filter);

    // The caption of the program's own messages.
    static QString applicationTitle() { return QStringLiteral("Ovra3Screen"); }

    // An information box with only OK and the application's title.
    void inform(QWidget* parent, const QString& text, const QString& caption);
};

} // namespace ovra
