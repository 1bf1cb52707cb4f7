#include "HotKeyClashes.h"

#include <algorithm>
#include <span>

namespace ovra {

namespace {

constexpr qint32 persistentScreen = 0;

using Keyed = HotKeyClashes::Keyed;

QString hotKeyText(qint32 code) {
    return QStringLiteral("0x%1").arg(quint32(code), 4, 16, QLatin1Char('0'));
}

} // namespace

SetFinding HotKeyClashes::finding(const Keyed& control, const Keyed& earlier) {
    return SetFinding{FindingCode::DuplicateHotKey, control.screen, control.index,
                      argumentsAgainst(earlier)};
}

// The key is the same on both sides of a clash.
QStringList HotKeyClashes::argumentsAgainst(const Keyed& earlier) {
    return {hotKeyText(earlier.hotKey), QString::number(earlier.screen),
            QString::number(earlier.index)};
}

// Each control is reported against the first control it is shown with: the first on its own
// screen, else the first persistent one.
void HotKeyClashes::clashesWithin(std::span<const Keyed> sameKey, const Clash& report) {
    const auto persistent = std::find_if(sameKey.begin(), sameKey.end(), [](const Keyed& k) {
        return k.screen == persistentScreen;
    });
    const bool anyPersistent = persistent != sameKey.end();
    const Keyed* firstOfScreen = nullptr;
    for (const Keyed& control : sameKey) {
        if (!firstOfScreen || firstOfScreen->screen != control.screen) {
            firstOfScreen = &control;
            if (anyPersistent && control.screen != persistentScreen)
                report(control, *persistent);
            continue;
        }
        report(control, *firstOfScreen);
    }
}

void HotKeyClashes::note(const ControlRecord& control, qsizetype index) {
    if (control.hotKeyCode != 0)
        keyed.push_back({control.hotKeyCode, control.screenNumber, index});
}

void HotKeyClashes::report(const Clash& clash) {
    std::sort(keyed.begin(), keyed.end());
    for (auto begin = keyed.begin(); begin != keyed.end();) {
        const auto end = std::find_if(begin, keyed.end(),
                                      [&](const Keyed& k) { return k.hotKey != begin->hotKey; });
        if (end - begin > 1)
            clashesWithin(std::span<const Keyed>(begin, end), clash);
        begin = end;
    }
}

} // namespace ovra
