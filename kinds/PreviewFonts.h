#pragma once

#include <QFont>
#include <QHash>

namespace ovra {

// The fonts the previews draw with, each made once: a font made afresh for every paint is
// looked up in the font cache again each time a painter takes it, which cost a stacked screen's
// repaint a sixth of its text drawing.
class PreviewFonts {
public:
    // As PreviewPainting::pointFont.
    const QFont& atTenthsOfPoint(int tenths);
    // As PreviewPainting::pushButtonFont.
    const QFont& pushButton();

private:
    QHash<int, QFont> sized;
    QFont button;
    bool buttonMade = false;
};

} // namespace ovra
