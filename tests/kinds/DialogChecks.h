#pragma once

#include "IntegerEdit.h"
#include "PositionLockFields.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>

namespace ovra::test {

// The button of a dialog that carries the caption, or null.
inline QAbstractButton* buttonCaptioned(QWidget& dialog, const QString& caption) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

inline void setPosition(PositionLockFields& fields, qint32 left, qint32 top, qint32 width,
                        qint32 height, qint32 lock) {
    fields.left = left;
    fields.top = top;
    fields.width = width;
    fields.height = height;
    fields.lockChecked = lock;
}

// The four position values and the lock, for comparing states in one assertion.
inline std::vector<qint32> positionOf(const PositionLockFields& fields) {
    return {fields.left, fields.top, fields.width, fields.height, fields.lockChecked};
}

// The one message a field that is not an integer brings up.
inline void expectOneIntegerMessage(const ScriptedDialogs& dialogs) {
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("请输入一个整数."));
}

} // namespace ovra::test
