#pragma once

#include "ControlRecord.h"
#include "PositionLockFields.h"

#include <QDialog>
#include <QSize>

#include <functional>

class QWidget;

namespace ovra {

class CodePage;
class DialogRunner;
struct ScreenSetContext;

// What a kind's settings editor gets to run its dialog on a copy of a record: the modal
// runner, the set's code page and folder, the hot-key capture and the bitmap browser. It
// edits values only: what the surface shows follows from the record once it is stored.
class KindEditing {
public:
    KindEditing(DialogRunner& runner, QWidget* dialogParent, const ScreenSetContext& context);

    DialogRunner& runner;
    QWidget* const dialogParent;
    const CodePage& codePage;
    // Runs the hot-key capture over the given dialog.
    std::function<qint32(QWidget* owner)> captureHotKey;
    // Lets the user pick a bitmap for the given dialog; true when one was chosen.
    std::function<bool(QWidget* owner, QString& target)> browseBitmap;

    // Record bytes shown in a dialog and taken back: unchanged text keeps its exact bytes.
    QString shown(const QByteArray& bytes) const;
    QByteArray takenBack(const QByteArray& original, const QString& text) const;

    // Position and lock into the dialog, every value into its controls, then the modal run;
    // true when it ended with OK.
    template <typename Dialog> bool runFilled(Dialog& dialog, const ControlRecord& record) {
        dialog.position().setFromRecord(record.rect, record.locked);
        dialog.setCodePage(&codePage);
        dialog.putValuesToControls();
        return runModal(dialog) == QDialog::Accepted;
    }
    // The position step every kind shares, then the lock.
    template <typename Dialog>
    static void takePositionAndLock(Dialog& dialog, ControlRecord& record) {
        record.rect = positionFrom(dialog.position(), record);
        record.locked = dialog.position().locked();
    }
    // Unchanged fields give back the record's own rectangle, so a size beyond what the fields
    // can hold survives a dialog that did not touch it.
    static Rect positionFrom(const PositionLockFields& fields, const ControlRecord& record);
    // The pixel size of the image a record names, read from the set's Bitmaps folder; empty
    // for no name and for images outside the BMP route.
    QSize naturalSize(const QByteArray& bitmapName) const;
    // The size for the original-size rule: a BMP-route image's own, otherwise the dialog's.
    static Rect withOriginalSize(const Rect& rect, bool originalSize, const QSize& imageSize);

private:
    int runModal(QDialog& dialog);

    const ScreenSetContext& context;
};

} // namespace ovra
