#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>

namespace ovra {

// What a finding's message fills into its %1, %2, ...: texts, or numbers that are written out
// only when the message is shown. A crowded set has about as many findings as controls, most
// of them quoting numbers; held as numbers they cost no allocation and no shared count.
// Arguments are equal when their texts are, whichever way each is held.
class FindingArguments {
public:
    FindingArguments() noexcept : texts_() {}
    FindingArguments(QStringList texts) noexcept : texts_(std::move(texts)) {}
    FindingArguments(std::initializer_list<QString> texts) : texts_(texts) {}
    // Inline: findings are moved and freed by the hundred thousand.
    FindingArguments(const FindingArguments& other) : form(other.form), count(other.count) {
        if (holdsTexts())
            std::construct_at(&texts_, other.texts_);
        else
            copyValues(other);
    }
    FindingArguments(FindingArguments&& other) noexcept : form(other.form), count(other.count) {
        if (holdsTexts())
            std::construct_at(&texts_, std::move(other.texts_));
        else
            copyValues(other);
    }
    FindingArguments& operator=(const FindingArguments& other) {
        if (this != &other)
            *this = FindingArguments(other);
        return *this;
    }
    FindingArguments& operator=(FindingArguments&& other) noexcept {
        if (this == &other)
            return *this;
        if (holdsTexts() && other.holdsTexts()) {
            texts_ = std::move(other.texts_);
            return *this;
        }
        if (holdsTexts())
            std::destroy_at(&texts_);
        form = other.form;
        count = other.count;
        if (holdsTexts())
            std::construct_at(&texts_, std::move(other.texts_));
        else
            copyValues(other);
        return *this;
    }
    ~FindingArguments() {
        if (holdsTexts())
            std::destroy_at(&texts_);
    }

    // Each in decimal, one to three of them.
    static FindingArguments numbers(std::initializer_list<qint64> values);
    // "WxH", as sizes in pixels are quoted.
    static FindingArguments size(qint64 width, qint64 height);
    // A size in pixels, then the same in millimetres at 96 dots per inch: "WxH", "w.wxh.h".
    static FindingArguments touchSize(qint64 width, qint64 height);
    // A hot key's code as "0x0041", then the screen and position of a control that has it.
    static FindingArguments hotKey(qint32 code, qint64 screen, qint64 position);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // Held as texts rather than as numbers, which need no sharing.
    bool holdsTexts() const { return form == Form::Texts; }
    QString at(qsizetype i) const;
    QStringList texts() const;
    // The value of arguments that are one decimal number and nothing else.
    std::optional<qint64> asOneNumber() const;

    friend bool operator==(const FindingArguments& a, const FindingArguments& b);
    // Looks at the count and the first text: equal arguments hash alike however held.
    friend std::size_t qHash(const FindingArguments& arguments, std::size_t seed);
    friend std::size_t qHash(const FindingArguments& arguments) { return qHash(arguments, 0); }

private:
    enum class Form : quint8 { Texts, Numbers, Size, TouchSize, HotKey };
    FindingArguments(Form form, quint8 count, qint64 first, qint64 second = 0, qint64 third = 0);
    void copyValues(const FindingArguments& other) {
        values[0] = other.values[0];
        values[1] = other.values[1];
        values[2] = other.values[2];
    }

    union {
        QStringList texts_;
        qint64 values[3];
    };
    Form form = Form::Texts;
    quint8 count = 0; // values held, when not texts
};

} // namespace ovra
