#pragma once

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace ovra {

// Findings that say the same thing share one copy of their texts: a crowded set has tens of
// thousands of them, and each copy costs allocations. Keeps the lists of a few recent keys, one
// slot per key's remainder, so its memory stays small whatever the set holds.
class ArgumentCache {
public:
    // 2 to the power of `slotBits` recent keys.
    explicit ArgumentCache(int slotBits = 10) : slotBits(slotBits) {}

    template <typename Make> const QStringList& get(quint64 key, const Make& make) {
        if (recent.empty())
            recent.resize(std::size_t(1) << slotBits);
        // Fibonacci hashing: keys made of sizes differ in their high bits too.
        auto& [held, arguments] =
            recent[std::size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - slotBits))];
        if (!held || *held != key) {
            held = key;
            arguments = make();
        }
        return arguments;
    }

private:
    int slotBits;
    std::vector<std::pair<std::optional<quint64>, QStringList>> recent;
};

} // namespace ovra
