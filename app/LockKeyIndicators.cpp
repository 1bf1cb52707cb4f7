#include "LockKeyIndicators.h"

#include <QLabel>
#include <QStatusBar>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ovra {

LockKeyIndicators::LockKeyIndicators(QStatusBar& statusBar, QObject* parent) : QObject(parent) {
    const char* const names[3] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        labels[i] = new QLabel(QString::fromLatin1(names[i]), &statusBar);
        labels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        labels[i]->setMinimumWidth(
            labels[i]->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 8);
        labels[i]->setAlignment(Qt::AlignCenter);
        statusBar.addPermanentWidget(labels[i]);
    }
    refresh();
}

std::optional<bool> LockKeyIndicators::lockKeyState([[maybe_unused]] int which) {
#ifdef Q_OS_WIN
    const int keys[3] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
    return (GetKeyState(keys[which]) & 1) != 0;
#else
    return std::nullopt;
#endif
}

void LockKeyIndicators::refresh() {
    for (int i = 0; i < 3; ++i) {
        const std::optional<bool> on = lockKeyState(i);
        labels[i]->setEnabled(on.value_or(false));
        labels[i]->setToolTip(on ? QString() : tr("此平台无法读取锁定键状态"));
    }
}

} // namespace ovra
