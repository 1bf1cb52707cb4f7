#include "DialogRunner.h"

#include <QDialog>
#include <QFileDialog>

namespace ovra {

QMessageBox::StandardButton DialogRunner::showMessage(QWidget* parent, const QString& text,
                                                      const QString& caption,
                                                      QMessageBox::Icon icon,
                                                      QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

int DialogRunner::runModal(QDialog& dialog) {
    return dialog.exec();
}

QString DialogRunner::getOpenFileName(QWidget* parent, const QString& caption,
                                      const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString DialogRunner::getSaveFileName(QWidget* parent, const QString& caption,
                                      const QString& suggestion, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggestion, filter);
}

void DialogRunner::inform(QWidget* parent, const QString& text, const QString& caption) {
    showMessage(parent, text, caption, QMessageBox::NoIcon, QMessageBox::Ok);
}

} // namespace ovra
