#include "ScreenColours.h"

namespace ovra {

namespace {
struct ColourInfo {
    const char* name;
    quint32 defaultValue;
};

constexpr std::array<ColourInfo, ScreenColours::count> colourTable{{
    {"screenBackground", 0xF0F0F0},
    {"droBackground", 0xA0FFA0},
    {"droBackgroundSelected", 0xE0FFE0},
    {"mdiBackground", 0xFFB0B0},
    {"mdiBackgroundSelected", 0xFFE0E0},
    {"labelTextColour", 0x000000},
    {"droTextColour", 0x000000},
    {"mdiTextColour", 0x000000},
    {"gcodeBackground", 0x80FFFF},
    {"gcodeTextColour", 0x000000},
}};
} // namespace

ScreenColours::ScreenColours() {
    for (int i = 0; i < count; ++i)
        values[std::size_t(i)] = defaultValue(i);
}

quint32 ScreenColours::defaultValue(int fileIndex) {
    return colourTable.at(std::size_t(fileIndex)).defaultValue;
}

QString ScreenColours::name(int fileIndex) {
    return QString::fromLatin1(colourTable.at(std::size_t(fileIndex)).name);
}

std::optional<int> ScreenColours::indexOfName(const QString& name) {
    for (int i = 0; i < count; ++i) {
        if (name == QLatin1String(colourTable[std::size_t(i)].name))
            return i;
    }
    return std::nullopt;
}

} // namespace ovra
