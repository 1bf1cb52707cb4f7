#pragma once

#include <QByteArray>

namespace ovra {

// Prints a DRO's sample value through its format. A format is handed to the C formatter only
// when it holds exactly one floating-point conversion (flags, width and precision allowed,
// "%%" allowed); any other format - "%s", "%n", two conversions, none - shows its own text.
class DroFormat {
public:
    static constexpr double sampleValue = 1234.5678;

    static bool isSafe(const QByteArray& format);
    static QByteArray apply(const QByteArray& format, double value = sampleValue);
};

} // namespace ovra
