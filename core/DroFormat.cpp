#include "DroFormat.h"

#include <cstdio>
#include <cstring>

namespace ovra {

namespace {

constexpr int largestNumber = 200; // wider or more precise than any screen shows

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads digits at `i`; false when they exceed what is sensible to print.
bool skipNumber(const QByteArray& format, qsizetype& i) {
    int value = 0;
    while (i < format.size() && isDigit(format[i])) {
        value = value * 10 + (format[i] - '0');
        if (value > largestNumber)
            return false;
        ++i;
    }
    return true;
}

// Checks one conversion starting after its '%'; true when it is a floating-point one.
bool isFloatingConversion(const QByteArray& format, qsizetype& i) {
    while (i < format.size() && std::strchr("-+ #0", format[i]) && format[i] != '\0')
        ++i;
    if (!skipNumber(format, i))
        return false;
    if (i < format.size() && format[i] == '.') {
        ++i;
        if (!skipNumber(format, i))
            return false;
    }
    if (i < format.size() && format[i] == 'l')
        ++i;
    if (i >= format.size() || format[i] == '\0')
        return false;
    const bool floating = std::strchr("fFeEgGaA", format[i]) != nullptr;
    ++i;
    return floating;
}

} // namespace

bool DroFormat::isSafe(const QByteArray& format) {
    int conversions = 0;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == '\0')
            return false; // the formatter would stop early and hide the rest
        if (format[i] != '%') {
            ++i;
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == '%') {
            ++i;
            continue;
        }
        if (!isFloatingConversion(format, i))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

QByteArray DroFormat::apply(const QByteArray& format, double value) {
    if (!isSafe(format))
        return format;
    char buffer[512];
    const int written = std::snprintf(buffer, sizeof buffer, format.constData(), value);
    if (written < 0)
        return format;
    return QByteArray(buffer, std::min<qsizetype>(written, qsizetype(sizeof buffer) - 1));
}

} // namespace ovra
