#pragma once

#include "SetFinding.h"

#include <QString>

namespace ovra {

// The table of every code the set checks report, with its severity and message, as Markdown
// in one language, so the manual lists exactly what the program says.
class FindingTable {
public:
    static QString markdown(FindingLanguage language);
};

} // namespace ovra
