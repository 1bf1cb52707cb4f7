/*
 * Resolves a point or an id to a control, runs that kind's settings dialog from KindRegistry on a
 * copy of its record, and commits the copy to the document as one change. Hot-key capture uses one
 * HotKeyCaptureState that the launcher owns and hands to every capture, so modifier state carries
 * across dialogs. After a successful edit, it looks for another control that is editable on the
 * current screen and has the same hot key, and warns through the runner.
 */
#include "ControlSettingsLauncher.h"

#include "BitmapBrowser.h"
#include "DesignScene.h"
#include "DialogRunner.h"
#include "HotKeyCaptureDialog.h"
#include "KindEditing.h"
#include "KindRegistry.h"
#include "RectTracker.h"
#include "ScreenEditor.h"
#include "ScreenSetContext.h"

namespace ovra {

ControlSettingsLauncher::ControlSettingsLauncher(ScreenEditor& editor, DesignScene& scene,
                                                 ScreenSetContext& context, DialogRunner& runner,
                                                 BitmapBrowser& browser, QWidget* dialogParent)
    : editor(editor), scene(scene), context(context), runner(runner), browser(browser),
      dialogParent(dialogParent), hotKeys(std::make_unique<HotKeyCaptureState>()) {}

// Defined here, where HotKeyCaptureState is a complete type, because the header only
// forward-declares it and unique_ptr needs the full type to delete it.
ControlSettingsLauncher::~ControlSettingsLauncher() = default;

qint32 ControlSettingsLauncher::captureHotKey(QWidget* owner) {
    return HotKeyCaptureDialog::capture(runner, *hotKeys, owner);
}

// With several controls selected it returns 0 and leaves the selection alone; otherwise it clears
// the selection before the hit test, so no frame stays on while the dialog runs.
ControlId ControlSettingsLauncher::controlForPropertiesAt(const QPointF& point, qreal handleSize) {
    if (editor.selection().size() > 1)
        return 0;
    editor.clearSelection();
    return editor.controlWithBodyAt(point, handleSize);
}

bool ControlSettingsLauncher::openPropertiesAt(const QPointF& point, qreal handleSize) {
    const ControlId control = controlForPropertiesAt(point, handleSize);
    if (control == 0)
        return false;
    // The repaint comes after the selection was cleared and before the modal dialog blocks, so the
    // cleared frame is gone from the screen while the dialog is up.
    if (repaintSurface)
        repaintSurface();
    return openProperties(control);
}

bool ControlSettingsLauncher::openProperties(ControlId control) {
    if (!editProperties(control))
        return false;
    warnAboutDuplicateHotKey(control);
    return true;
}

// An unknown id, a kind with no registry entry, or a declined dialog each return false with the
// document untouched.
bool ControlSettingsLauncher::editProperties(ControlId control) {
    const ControlRecord* stored = editor.document.find(control);
    if (!stored)
        return false;
    const KindEntry* kind = KindRegistry::forKind(stored->kind);
    if (!kind)
        return false; // kinds without a dialog are left as they are
    // The kind's dialog gets hooks rather than the launcher itself: hot-key capture goes through
    // the shared capture state and bitmap browsing through the browser.
    KindEditing editing(runner, dialogParent, context);
    editing.captureHotKey = [this](QWidget* owner) { return captureHotKey(owner); };
    editing.browseBitmap = [this](QWidget* owner, QString& target) {
        return browser.browse(owner, target);
    };
    ControlRecord values = *stored;
    if (!kind->editSettings(editing, values))
        return false;
    // Only this control's id is passed, so the callback receives one copy and replaces it whole
    // with the edited values.
    editor.document.changeControls(
        tr("属性"), {control},
        [&values](std::vector<ControlRecord>& copies) { copies.front() = values; });
    return true;
}

// A hot-key code of 0 means no hot key and never counts as a duplicate; the control itself is
// skipped by address, as are controls not editable on the current screen.
const ControlRecord* ControlSettingsLauncher::duplicateHotKey(ControlId control) const {
    const ControlRecord* record = editor.document.find(control);
    if (!record || record->hotKeyCode == 0)
        return nullptr;
    for (const ControlRecord& other : editor.document.controls()) {
        if (&other != record && editor.isEditableOnCurrentScreen(other) &&
            other.hotKeyCode == record->hotKeyCode)
            return &other;
    }
    return nullptr;
}

QString ControlSettingsLauncher::duplicateHotKeyText(ControlId control) const {
    const ControlRecord* other = duplicateHotKey(control);
    if (!other)
        return QString();
    // Names the other control's owner text, its function and OEM codes, and its top-left corner,
    // so the user can find it on the screen.
    return tr("The hotkey just set up duplicates another on:\n\n%1\nFunction = %2 OEM "
              "code = %3 \nat X = %4 Y = %5")
        .arg(KindRegistry::hotKeyOwner(*other, context.codePage))
        .arg(other->functionCode)
        .arg(other->oemCode)
        .arg(other->rect.left)
        .arg(other->rect.top);
}

void ControlSettingsLauncher::warnAboutDuplicateHotKey(ControlId control) {
    const QString text = duplicateHotKeyText(control);
    if (!text.isEmpty())
        runner.showMessage(dialogParent, text, duplicateHotKeyCaption(), QMessageBox::Warning,
                           QMessageBox::Ok);
}

} // namespace ovra
