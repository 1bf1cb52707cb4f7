#pragma once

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
class PositionLockFields;
class ScreenEditor;
struct ScreenSetContext;

// Opens the settings dialog of a double-clicked control's kind on a copy of its values and,
// after OK, pushes what changed as one undo step; then warns about a hot key that another
// control of the screen already uses.
class PropertyDispatcher {
public:
    PropertyDispatcher(ScreenEditor& editor, DesignScene& scene, ScreenSetContext& context,
                       DialogRunner& runner, BitmapBrowser& browser, QWidget* dialogParent);
    ~PropertyDispatcher();

    // Repaints the surface, so no selection frame stays in view while a dialog is open.
    std::function<void()> repaintSurface;

    // The smallest control of the current screen whose body holds the point, when at most one
    // control is selected; nothing otherwise. The point and handle size are in scene units.
    ControlId controlForPropertiesAt(const QPointF& point,
                                     qreal handleSize = RectTracker::defaultHandleSize);
    // True when a control was found and its dialog closed with OK; the caller repaints.
    bool openPropertiesAt(const QPointF& point, qreal handleSize = RectTracker::defaultHandleSize);
    // Cancel, Escape or the close box leave the control and its preview exactly as they were;
    // true when the dialog closed with OK. Its changes, if any, are one undo step.
    bool editProperties(ControlId control);

    // The first other control of the current screen with the same non-zero hot key.
    const ControlRecord* duplicateHotKey(ControlId control) const;
    static QString describe(const ControlRecord& record, const QString& decodedName);

private:
    bool editDro(ControlRecord& record);
    bool editButton(ControlRecord& record);
    bool editBitmapPicture(ControlRecord& record);
    bool editJoystick(ControlRecord& record);
    bool editLed(ControlRecord& record);
    bool editLabel(ControlRecord& record);
    bool editMdiLine(ControlRecord& record);
    bool editGcodeList(ControlRecord& record);
    bool editToolpath(ControlRecord& record);
    // Runs the hot-key capture over a settings dialog; Ctrl and Shift held in one capture
    // carry over to the next, as the capture state lives as long as the dispatcher.
    qint32 captureHotKey(QWidget* owner);
    // The size for the original-size rule: a BMP-route image's own, otherwise the dialog's.
    static Rect withOriginalSize(const Rect& rect, bool originalSize, const QSize& imageSize);
    void warnAboutDuplicateHotKey(ControlId control);
    // Fills the dialog of the record's kind and runs it; the values come back in `record`.
    bool editKind(ControlRecord& record);

    // Record bytes shown in a dialog and taken back: unchanged text keeps its exact bytes.
    QString shown(const QByteArray& bytes) const;
    QByteArray takenBack(const QByteArray& original, const QString& text) const;
    static void applyPosition(ControlRecord& record, const Rect& rect) { record.rect = rect; }
    static void fillPosition(PositionLockFields& fields, const ControlRecord& record);
    static Rect positionFrom(const PositionLockFields& fields, const ControlRecord& record);
    template <typename Dialog> bool runFilled(Dialog& dialog, const ControlRecord& record);
    // The preview of the control being edited, as the class its kind makes.
    template <typename Preview> Preview* editedPreview() const;
    template <typename Dialog>
    void takePositionAndLock(Dialog& dialog, ControlRecord& record, const Rect& rect);

    ScreenEditor& editor;
    DesignScene& scene;
    ControlId edited = 0;
    ScreenSetContext& context;
    DialogRunner& runner;
    BitmapBrowser& browser;
    QWidget* dialogParent;
    std::unique_ptr<HotKeyCaptureState> hotKeys;
};

} // namespace ovra
