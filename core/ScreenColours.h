#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace ovra {

// Indices in file order.
enum class ScreenColour {
    screenBackground,
    droBackground,
    droBackgroundSelected,
    mdiBackground,
    mdiBackgroundSelected,
    labelTextColour,
    droTextColour,
    mdiTextColour,
    gcodeBackground,
    gcodeTextColour,
};

// The ten screen colours as Windows colour values (0x00BBGGRR), in file order.
class ScreenColours {
public:
    static constexpr int count = 10;

    ScreenColours();

    quint32 value(ScreenColour colour) const { return values[index(colour)]; }
    void setValue(ScreenColour colour, quint32 value) { values[index(colour)] = value; }
    quint32 at(int fileIndex) const { return values.at(std::size_t(fileIndex)); }
    void setAt(int fileIndex, quint32 value) { values.at(std::size_t(fileIndex)) = value; }

    static quint32 defaultValue(int fileIndex);
    static QString name(int fileIndex);
    static std::optional<int> indexOfName(const QString& name);

    friend bool operator==(const ScreenColours&, const ScreenColours&) = default;

private:
    static std::size_t index(ScreenColour colour) { return std::size_t(colour); }
    std::array<quint32, count> values;
};

} // namespace ovra
