/*
 * Declares the about dialog, a QDialog built entirely by its constructor.
 */
#pragma once

#include <QDialog>

namespace ovra {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace ovra
