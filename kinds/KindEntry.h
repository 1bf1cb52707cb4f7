#pragma once

#include "ControlRecord.h"
#include "PlacementRequest.h"
#include "PropertyRow.h"

#include <memory>

namespace ovra {

class KindEditing;
class PreviewEnvironment;
class PreviewItem;

// Everything the program knows about one kind of control, in one place.
struct KindEntry {
    qint32 kind;
    int paletteCommand;
    PlacementRequest placement;
    const char* paletteCaption; // UTF-8, for KindRegistry::caption
    int paletteY;               // dialog units from the palette's top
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
};

// One per kind, each defined in its own folder.
KindEntry droKind();
KindEntry buttonKind();
KindEntry bitmapButtonKind();
KindEntry bitmapPictureKind();
KindEntry joystickKind();
KindEntry labelKind();
KindEntry ledKind();
KindEntry mdiLineKind();
KindEntry gcodeListKind();
KindEntry toolpathKind();

} // namespace ovra
