#include "PreviewFonts.h"

#include "PreviewPainting.h"

namespace ovra {

const QFont& PreviewFonts::atTenthsOfPoint(int tenths) {
    auto found = sized.find(tenths);
    if (found == sized.end())
        found = sized.insert(tenths, PreviewPainting::pointFont(tenths));
    return *found;
}

const QFont& PreviewFonts::pushButton() {
    if (!buttonMade) {
        button = PreviewPainting::pushButtonFont();
        buttonMade = true;
    }
    return button;
}

} // namespace ovra
