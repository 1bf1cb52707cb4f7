#pragma once

#include <QCoreApplication>

#include "ControlEdit.h"
#include "Rect.h"
#include "RectTracker.h"

#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace ovra {

class BitmapBrowser;
class ControlRecord;
class DesignScene;
class DialogRunner;
struct HotKeyCaptureState;
class ScreenEditor;
struct ScreenSetContext;

// Opens the settings dialog of a double-clicked control's kind on a copy of its values and,
// after OK, pushes what changed as one undo step; then warns about a hot key that another
// control of the screen already uses.
class ControlSettingsLauncher {
    Q_DECLARE_TR_FUNCTIONS(ovra::ControlSettingsLauncher)

public:
    ControlSettingsLauncher(ScreenEditor& editor, DesignScene& scene, ScreenSetContext& context,
                            DialogRunner& runner, BitmapBrowser& browser, QWidget* dialogParent);
    ~ControlSettingsLauncher();

    // Repaints the surface, so no selection frame stays in view while a dialog is open.
    std::function<void()> repaintSurface;

    // The smallest control of the current screen whose body holds the point, when at most one
    // control is selected; nothing otherwise. The point and handle size are in scene units.
    ControlId controlForPropertiesAt(const QPointF& point,
                                     qreal handleSize = RectTracker::defaultHandleSize);
    // True when a control was found and its dialog closed with OK; the caller repaints.
    bool openPropertiesAt(const QPointF& point, qreal handleSize = RectTracker::defaultHandleSize);
    // The settings of one control, then the duplicate hot-key warning after OK.
    bool openProperties(ControlId control);
    // Cancel, Escape or the close box leave the control and its preview exactly as they were;
    // true when the dialog closed with OK. Its changes, if any, are one undo step.
    bool editProperties(ControlId control);

    // The first other control of the current screen with the same non-zero hot key.
    const ControlRecord* duplicateHotKey(ControlId control) const;
    // The warning about that control; empty when there is none.
    QString duplicateHotKeyText(ControlId control) const;
    static QString duplicateHotKeyCaption() { return tr("Warning setting Hotkey"); }
    // Runs the hot-key capture over `owner`; Ctrl and Shift held in one capture carry over to
    // the next, as the capture state lives as long as the launcher.
    qint32 captureHotKey(QWidget* owner);

private:
    void warnAboutDuplicateHotKey(ControlId control);

    ScreenEditor& editor;
    DesignScene& scene;
    ScreenSetContext& context;
    DialogRunner& runner;
    BitmapBrowser& browser;
    QWidget* dialogParent;
    std::unique_ptr<HotKeyCaptureState> hotKeys;
};

} // namespace ovra
