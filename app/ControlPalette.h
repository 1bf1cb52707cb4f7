#pragma once

#include <QWidget>

class QPushButton;

namespace ovra {

// The ten buttons that arm the placement of a control of their kind.
class ControlPalette : public QWidget {
    Q_OBJECT
public:
    explicit ControlPalette(QWidget* parent = nullptr);

    QPushButton* button(int commandId) const;
    static QList<int> commandIds();

signals:
    void commandTriggered(int commandId);

private:
    QList<QPushButton*> buttons;
};

} // namespace ovra
