#pragma once

#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <ostream>

// Readable texts in failure output.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace ovra::test {

// One settings dialog driven by scripted message boxes, its buttons clicked as a user does.
template <typename Dialog> class SettingsDialogFixture : public testing::Test {
protected:
    static constexpr int stillOpen = -1;

    ScriptedDialogs dialogs;
    Dialog dialog{dialogs};

    // Returns the dialog's result after the click, or stillOpen when it did not close.
    int press(QPushButton* button) {
        dialog.setResult(stillOpen);
        button->click();
        return dialog.result();
    }

    std::vector<QString> messageTexts() const {
        std::vector<QString> texts;
        for (const auto& message : dialogs.messages)
            texts.push_back(message.text);
        return texts;
    }
};

inline const QString notAnInteger = QStringLiteral("请输入一个整数.");
inline const QString oemCodeIgnored =
    QStringLiteral("You have not checked 'OEM code' so the code value will be ignored");

} // namespace ovra::test
