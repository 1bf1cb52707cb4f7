#include "FindingArguments.h"

#include <QHashFunctions>

#include <algorithm>
#include <iterator>

namespace ovra {

namespace {

constexpr double millimetresPerPixel = 25.4 / 96.0;

// Room for "WxH" of two 64-bit values.
struct ShortText {
    char16_t characters[48];
    std::size_t length = 0;

    // As QString::number writes it, without a QString.
    void appendDecimal(qint64 value) {
        char16_t digits[24];
        std::size_t at = std::size(digits);
        quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value);
        do {
            digits[--at] = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        if (value < 0)
            characters[length++] = u'-';
        for (; at < std::size(digits); ++at)
            characters[length++] = digits[at];
    }
    // As a code is quoted: at least four lowercase hexadecimal digits after "0x".
    void appendCode(quint32 code) {
        characters[length++] = u'0';
        characters[length++] = u'x';
        int digits = 4;
        while (digits < 8 && (code >> (4 * digits)) != 0)
            ++digits;
        for (int digit = digits - 1; digit >= 0; --digit)
            characters[length++] = char16_t(u"0123456789abcdef"[(code >> (4 * digit)) & 0xF]);
    }
    QStringView view() const { return QStringView(characters, qsizetype(length)); }
};

QString sizeText(qint64 width, qint64 height) {
    return QString::number(width) + QLatin1Char('x') + QString::number(height);
}

QString millimetresText(qint64 width, qint64 height) {
    return QStringLiteral("%1x%2")
        .arg(double(width) * millimetresPerPixel, 0, 'f', 1)
        .arg(double(height) * millimetresPerPixel, 0, 'f', 1);
}

} // namespace

FindingArguments::FindingArguments(Form form, quint8 count, qint64 first, qint64 second,
                                   qint64 third)
    : values{first, second, third}, form(form), count(count) {}

FindingArguments FindingArguments::numbers(std::initializer_list<qint64> values) {
    Q_ASSERT(values.size() >= 1 && values.size() <= 3);
    qint64 held[3] = {};
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 3), held);
    return {Form::Numbers, quint8(std::min<std::size_t>(values.size(), 3)), held[0], held[1],
            held[2]};
}

FindingArguments FindingArguments::size(qint64 width, qint64 height) {
    return {Form::Size, 1, width, height};
}

FindingArguments FindingArguments::touchSize(qint64 width, qint64 height) {
    return {Form::TouchSize, 2, width, height};
}

FindingArguments FindingArguments::hotKey(qint32 code, qint64 screen, qint64 position) {
    return {Form::HotKey, 3, qint64(quint32(code)), screen, position};
}

qsizetype FindingArguments::size() const {
    return holdsTexts() ? texts_.size() : count;
}

QString FindingArguments::at(qsizetype i) const {
    switch (form) {
    case Form::Texts:
        return texts_.at(i);
    case Form::Numbers:
        return QString::number(values[i]);
    case Form::Size:
        return sizeText(values[0], values[1]);
    case Form::TouchSize:
        return i == 0 ? sizeText(values[0], values[1]) : millimetresText(values[0], values[1]);
    case Form::HotKey:
        if (i == 0) {
            ShortText code;
            code.appendCode(quint32(values[0]));
            return code.view().toString();
        }
        return QString::number(values[i]);
    }
    return {};
}

QStringList FindingArguments::texts() const {
    if (holdsTexts())
        return texts_;
    QStringList all;
    all.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        all.push_back(at(i));
    return all;
}

std::optional<qint64> FindingArguments::asOneNumber() const {
    if (size() != 1)
        return std::nullopt;
    if (form == Form::Numbers)
        return values[0];
    if (!holdsTexts())
        return std::nullopt;
    bool isNumber = false;
    const qint64 value = texts_.front().toLongLong(&isNumber);
    // "+5" or "05" would come back written otherwise.
    if (!isNumber || QString::number(value) != texts_.front())
        return std::nullopt;
    return value;
}

bool operator==(const FindingArguments& a, const FindingArguments& b) {
    if (a.holdsTexts() && b.holdsTexts())
        return a.texts_ == b.texts_;
    if (a.form == b.form)
        return a.count == b.count && std::equal(a.values, a.values + 3, b.values);
    const qsizetype count = a.size();
    if (count != b.size())
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

std::size_t qHash(const FindingArguments& arguments, std::size_t seed) {
    const qsizetype count = arguments.size();
    if (count == 0)
        return qHashMulti(seed, count);
    if (arguments.holdsTexts())
        return qHashMulti(seed, count, QStringView(arguments.texts_.front()));
    ShortText first;
    if (arguments.form == FindingArguments::Form::HotKey) {
        first.appendCode(quint32(arguments.values[0]));
        return qHashMulti(seed, count, first.view());
    }
    first.appendDecimal(arguments.values[0]);
    if (arguments.form != FindingArguments::Form::Numbers) {
        first.characters[first.length++] = u'x';
        first.appendDecimal(arguments.values[1]);
    }
    return qHashMulti(seed, count, first.view());
}

} // namespace ovra
