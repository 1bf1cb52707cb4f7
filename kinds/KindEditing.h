#pragma once

#include "ControlRecord.h"
#include "PositionLockFields.h"

#include <QDialog>
#include <QSize>

#include <functional>
#include <variant>
#include <vector>

class QWidget;

namespace ovra {

class CodePage;
class DialogRunner;
struct ScreenSetContext;

// A value of a settings dialog and the saved field it shows: numbers as they are stored, texts
// in the set's code page.
struct DialogValue {
    int field; // a ControlFields number, as in the kind's property rows
    std::variant<qint32*, QString*> value;
};
using DialogValues = std::vector<DialogValue>;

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
    // The record's fields into the dialog's values, the run, and after OK the values, the
    // position and the lock back into the record; true after OK.
    template <typename Dialog>
    bool runBound(Dialog& dialog, ControlRecord& record, const DialogValues& values) {
        putValues(values, record);
        if (!runFilled(dialog, record))
            return false;
        takePositionAndLock(dialog, record);
        takeValues(values, record);
        return true;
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
    void putValues(const DialogValues& values, const ControlRecord& record) const;
    void takeValues(const DialogValues& values, ControlRecord& record) const;

    const ScreenSetContext& context;
};

} // namespace ovra
