#include "SurfaceIndicators.h"

#include "ScreenEditor.h"

#include <QLabel>
#include <QStatusBar>

namespace ovra {

namespace {
QLabel* addPane(QStatusBar& statusBar, const QString& widest) {
    auto* label = new QLabel(&statusBar);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 8);
    statusBar.addPermanentWidget(label);
    return label;
}

QString selectionTextFor(const ScreenEditor& editor) {
    if (editor.selection().size() != 1)
        return {};
    const ControlRecord* selected = editor.document.find(editor.selection().members().front());
    if (!selected)
        return {};
    const Rect& rect = selected->rect;
    return SurfaceIndicators::tr("位置: %1, %2  大小: %3 x %4")
        .arg(rect.left)
        .arg(rect.top)
        .arg(rect.width())
        .arg(rect.height());
}
} // namespace

SurfaceIndicators::SurfaceIndicators(QStatusBar& statusBar, QObject* parent)
    : QObject(parent), screenLabel(addPane(statusBar, screenTextFor(-88888))),
      selectionLabel(addPane(statusBar, tr("位置: -8888, -8888  大小: 8888 x 8888"))),
      zoomLabel(addPane(statusBar, tr("缩放: 800%"))) {
    zoomLabel->setObjectName(QStringLiteral("zoomIndicator"));
    showZoom(1);
    screenLabel->setObjectName(QStringLiteral("screenIndicator"));
    selectionLabel->setObjectName(QStringLiteral("selectionIndicator"));
}

QString SurfaceIndicators::screenTextFor(qint32 screen) {
    if (screen == 0)
        return tr("当前屏幕: persistent控件");
    return tr("当前屏幕: #%1").arg(screen);
}

void SurfaceIndicators::refresh(const ScreenEditor& editor) {
    screenLabel->setText(screenTextFor(editor.currentScreen()));
    selectionLabel->setText(selectionTextFor(editor));
}

QString SurfaceIndicators::screenText() const {
    return screenLabel->text();
}

void SurfaceIndicators::showZoom(qreal zoom) {
    zoomLabel->setText(tr("缩放: %1%").arg(qRound(zoom * 100)));
}

QString SurfaceIndicators::zoomText() const {
    return zoomLabel->text();
}

QString SurfaceIndicators::selectionText() const {
    return selectionLabel->text();
}

} // namespace ovra
