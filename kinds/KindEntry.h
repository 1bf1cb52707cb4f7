#pragma once

#include "ControlKind.h"
#include "ControlRecord.h"
#include "PlacementRequest.h"
#include "PropertyRow.h"

#include <QRgb>

#include <memory>
#include <optional>

namespace ovra {

class CodePage;
class KindEditing;
class PreviewEnvironment;
class PreviewItem;

// The small picture of a kind in lists of controls: its letter on a tinted square.
struct KindIcon {
    char letter;
    QRgb fill;
};

// Everything the program knows about one kind of control, in one place.
struct KindEntry {
    qint32 kind;
    PlacementRequest placement;
    const char* paletteCaption; // UTF-8, for KindRegistry::caption
    KindIcon icon;
    // The set checks that apply to the kind.
    ControlKind::Checks checks;
    // The preview that paints the record as the controller shows this kind.
    std::unique_ptr<PreviewItem> (*makePreview)(const ControlRecord& record,
                                                PreviewEnvironment& environment, bool withBorder);
    // Gives a preview of this kind what the record stores (caption, image, text, lamp, lines).
    void (*applyStored)(const ControlRecord& record, PreviewItem& preview,
                        const PreviewEnvironment& environment);
    // Runs the kind's settings dialog on a copy of the record; true after OK.
    bool (*editSettings)(KindEditing& editing, ControlRecord& record);
    // The kind's own rows of the property panel, under its dialog's captions; position, size
    // and lock are common to every kind and not listed.
    PropertyRows (*properties)();
    // The control's line in the outline; none when the palette caption says it best.
    std::optional<QString> (*outlineText)(const ControlRecord& record,
                                          const CodePage& codePage) = nullptr;
    // How a warning about a hot key used twice names the control; empty for kinds without one.
    QString (*hotKeyOwner)(const ControlRecord& record, const CodePage& codePage) = nullptr;
    // The anchor of the kind's section in the user manual.
    const char* manualAnchor = nullptr;
};

} // namespace ovra
