#pragma once

#include "ControlFields.h"
#include "KindEntry.h"
#include "PropertyRow.h"

#include <QString>

// Where in the user manual a kind and each of its fields are explained: the anchor that F1
// over the kind's palette button or over one of its fields in the property panel opens.
namespace ovra::ManualTopic {

// The widget property holding the anchor; F1 looks for it on the widget and its parents.
inline constexpr const char* property = "manualTopic";

inline QString ofKind(const KindEntry& kind) {
    return QString::fromLatin1(kind.manualAnchor);
}

// Fields that every kind shares have a section of their own; a kind's function and OEM code
// are explained where its section says what the function means.
inline QString ofField(const KindEntry& kind, const PropertyRow& row) {
    switch (row.field) {
    case ControlFields::rect:
    case ControlFields::locked:
        return QStringLiteral("position-size");
    case ControlFields::hotKeyCode:
        return QStringLiteral("hot-keys");
    case ControlFields::bitmapName:
        return QStringLiteral("bitmaps-folder");
    case ControlFields::droFormat:
        return QStringLiteral("kind-dro-format");
    case ControlFields::scriptText:
        return QStringLiteral("kind-button-script");
    case ControlFields::functionCode:
    case ControlFields::oemCode:
        if (kind.checks.oemFunction)
            return ofKind(kind) + QStringLiteral("-function");
        break;
    default:
        break;
    }
    return ofKind(kind);
}

} // namespace ovra::ManualTopic
