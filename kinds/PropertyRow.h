#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace ovra {

// One row of the property panel for a kind: which saved field it edits, how, and under the
// caption and choices of the kind's settings dialog.
struct PropertyRow {
    enum class Editor {
        Choice,   // the stored value is the position in `choices`
        Integer,  // any 32-bit integer
        Text,     // one line of text in the set's code page
        Script,   // several lines of text in the set's code page
        Bitmap,   // a bitmap name, with a browse button
        HotKey,   // a key code, with a capture button
        Flag,     // 0 or 1
        Position, // a part of the rectangle, digits only as in the dialogs
    };
    enum RectPart { Left, Top, Width, Height };

    int field; // a ControlFields number
    QString caption;
    Editor editor;
    QStringList choices = {};
    // Rows of different kinds with the same key edit the same thing and show as one when
    // controls of those kinds are selected together.
    QString key = {};
    RectPart part = Left; // of a Position row

    QString sharedKey() const { return key.isEmpty() ? QString::number(field) : key; }
};

using PropertyRows = std::vector<PropertyRow>;

// A dialog's caption table as a list in the language of the interface.
inline QStringList translatedCaptions(const char* context, std::span<const char* const> captions) {
    QStringList list;
    list.reserve(qsizetype(captions.size()));
    for (const char* caption : captions)
        list.append(QCoreApplication::translate(context, caption));
    return list;
}

} // namespace ovra
