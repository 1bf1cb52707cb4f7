#pragma once

#include "ControlKind.h"
#include "DesignScene.h"
#include "DesignView.h"
#include "DocumentFiles.h"
#include "ScreenEditor.h"
#include "ScreenSetDocument.h"
#include "ScreenSetFile.h"

#include "GuiBenchMain.h"

#include <QImage>
#include <QMouseEvent>

#include <memory>

namespace grid {

constexpr int totalControls = 10000;
constexpr int draggedControls = 500;

// All 10,000 controls on screen 1, in a 100 x 100 grid of 10 x 8 cells.
inline ovra::ControlList gridControls() {
    ovra::ControlList records;
    for (int i = 0; i < totalControls; ++i) {
        auto record = ovra::makeRecord();
        record->kind = ovra::ControlKind::Label;
        record->screenNumber = 1;
        record->rect = ovra::Rect::fromSize((i % 100) * 10, (i / 100) * 8, 9, 7);
        records.push_back(std::move(record));
    }
    return records;
}

// The grid opened from a file in a designer window.
struct Designer : BenchDesigner {
    Designer() {
        const QString path = dir.filePath(QStringLiteral("grid.set"));
        ovra::ScreenSetFile::save(path, gridControls(), ovra::ScreenColours());
        frame.resize(1100, 900);
        frame.document().openDocument(path);
    }
    ovra::ScreenSetDocument& document() { return frame.screenSetDocument(); }
    ovra::ScreenEditor& editor() { return frame.editor(); }
    ovra::DesignScene& scene() { return frame.designScene(); }
    ovra::DesignView& view() { return frame.view(); }

    // What repaints draw into; its paint engine goes with the window, before the application.
    QImage canvas{1100, 900, QImage::Format_RGB32};
};

// One designer for every benchmark of the program: opening 10,000 controls takes a while.
inline Designer& designer() {
    return bench::shared<Designer>();
}

inline ovra::ScreenSetDocument& document() {
    return designer().document();
}

inline ovra::ScreenEditor& editor() {
    return designer().editor();
}

// A left-button mouse event on the surface, delivered as the window system would.
inline void sendMouse(QEvent::Type type, const QPoint& at) {
    QWidget* viewport = designer().view().viewport();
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
    return editor().selection().size() == std::size_t(totalControls);
}

inline bool selectDraggedByBand() {
    dragMouse({1050, 39}, {0, 0});
    return editor().selection().size() == std::size_t(draggedControls);
}

// The ids of the first 500 controls, rows 0 to 4.
inline std::vector<ovra::ControlId> draggedIds() {
    std::vector<ovra::ControlId> ids;
    for (std::size_t i = 0; i < std::size_t(draggedControls); ++i)
        ids.push_back(document().idAt(i));
    return ids;
}

} // namespace grid
