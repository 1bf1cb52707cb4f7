#pragma once

#include "Rect.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace ovra {

class DialogRunner;
class IntegerEdit;

// The position, size and lock part that every settings dialog carries. The four edits take
// digits only and stay read-only until "启用输入" is pressed.
class PositionLockFields : public QWidget {
    Q_OBJECT
public:
    explicit PositionLockFields(QWidget* parent = nullptr, const QString& title = tr("位置/大小"));

    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 lockChecked = 0;
    bool inputEnabled = false;

    // The four numbers of a rectangle as the fields show them.
    struct Values {
        qint32 left = 0, top = 0, width = 0, height = 0;
        void setFrom(const Rect& rect);
        friend bool operator==(const Values&, const Values&) = default;
    };
    Values values() const { return {left, top, width, height}; }

    void setFromRecord(const Rect& rect, bool locked);
    Rect rect() const;
    bool locked() const { return lockChecked == 1; }

    void putValuesToControls();
    // False, after the framework's message, when a field does not hold an integer; no value
    // changes then.
    bool takeValuesFromControls(DialogRunner& runner);
    // The size edits follow the original-size box: read-only while it is checked.
    void setSizeLockedToImage(bool lockedToImage);

    IntegerEdit* edit(int index) const { return edits[index]; }
    QPushButton* enableInputButton() const { return enableButton; }
    QCheckBox* lockBox() const { return lock; }

private:
    void enableInput();

    IntegerEdit* edits[4];
    QPushButton* enableButton;
    QCheckBox* lock;
};

} // namespace ovra
