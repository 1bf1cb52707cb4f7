#pragma once

#include "ControlKind.h"
#include "DocumentFiles.h"
#include "ScreenSetFile.h"

#include "GuiBenchMain.h"

#include <QMouseEvent>

#include <memory>

namespace grid {

constexpr int totalControls = 10000;
constexpr int draggedControls = 500;

// All 10,000 controls on screen 1, in a 100 x 100 grid of 10 x 8 cells.
struct Designer : BenchDesigner {
    Designer() {
        ovra::ControlList records;
        for (int i = 0; i < totalControls; ++i) {
            auto record = std::make_unique<ovra::ControlRecord>();
            record->kind = ovra::ControlKind::Label;
            record->screenNumber = 1;
            record->rect = ovra::Rect::fromSize((i % 100) * 10, (i / 100) * 8, 9, 7);
            records.push_back(std::move(record));
        }
        const QString path = dir.filePath(QStringLiteral("grid.set"));
        ovra::ScreenSetFile::save(path, records, ovra::ScreenColours());
        frame.resize(1100, 900);
        frame.document().openDocument(path);
    }
    ovra::ControlSet& controls() { return frame.controls(); }
};

// One designer for every benchmark of the program: opening 10,000 controls takes a while.
inline std::unique_ptr<Designer>& designerSlot() {
    static std::unique_ptr<Designer> slot;
    return slot;
}

inline Designer& designer() {
    if (!designerSlot())
        designerSlot() = std::make_unique<Designer>();
    return *designerSlot();
}

// Widgets go before the application object does.
inline void dropDesigner() {
    designerSlot().reset();
}

// A left-button mouse event on the surface, delivered as the window system would.
inline void sendMouse(QEvent::Type type, const QPoint& at) {
    QWidget* viewport = designer().frame.view().viewport();
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
}

// Drags the mouse from `from` to `to` with the left button down.
inline void dragMouse(const QPoint& from, const QPoint& to) {
    sendMouse(QEvent::MouseButtonPress, from);
    sendMouse(QEvent::MouseMove, to);
    sendMouse(QEvent::MouseButtonRelease, to);
}

// A rubber band from the empty bottom right of the grid to its origin selects every control;
// one ending below row 4 selects the 500 controls of rows 0 to 4.
inline bool selectAllByBand() {
    dragMouse({1050, 850}, {0, 0});
    return designer().controls().selection.size() == std::size_t(totalControls);
}

inline bool selectDraggedByBand() {
    dragMouse({1050, 39}, {0, 0});
    return designer().controls().selection.size() == std::size_t(draggedControls);
}

} // namespace grid
