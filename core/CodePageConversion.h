#pragma once

#include "CodePage.h"
#include "ControlRecord.h"

#include <QStringList>

#include <vector>

namespace ovra {

// The texts of controls taken from a set in one code page into a set in another: each text is
// decoded in the first page and stored in the second, never with a character replaced.
class CodePageConversion {
public:
    // A text that cannot move: the control's place in the list given, its field and the
    // characters the target page cannot hold (U+FFFD for bytes the source page cannot read).
    struct Refusal {
        std::size_t control;
        int field;
        QStringList characters;
    };

    // Converts every text of the controls, or, when any text cannot move, changes none of them
    // and names each one that cannot. Between the same pages the bytes stay as they are.
    static std::vector<Refusal> convert(std::vector<ControlRecord>& controls, const CodePage& from,
                                        const CodePage& to);

private:
    static void convertText(QByteArray& text, const CodePage& from, const CodePage& to,
                            QStringList& missing);
};

} // namespace ovra
