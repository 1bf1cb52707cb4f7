#pragma once

#include "ControlView.h"
#include "SetFinding.h"

#include <QSize>

#include <optional>
#include <vector>

namespace ovra {

class BitmapCheck;
class KindFacts;
class PreviewMeasure;
struct ScreenSetContext;

// Finds what would make a screen set fail or look wrong on the controller although it looks
// right in the designer. Reads only values: the controls, the set's folder (for its bitmaps),
// its code page, the controller's screen size and what the kinds' registry says of each kind.
// Without a measure the checks that need fonts
// or picture formats other than BMP are left out.
class SetChecker {
public:
    SetChecker(const ScreenSetContext& context, QSize screenSize, const KindFacts& kinds,
               const PreviewMeasure* measure = nullptr);

    // Ordered by control, then by code.
    std::vector<SetFinding> check(ControlView controls) const;
    // What one control shows of itself, whatever the others: all but the hot keys and the
    // stacking, in the order check() gives them, at `index`.
    void checkAlone(const ControlRecord& control, qsizetype index, BitmapCheck& bitmaps,
                    std::vector<SetFinding>& into) const;

private:
    void checkPlacement(const ControlRecord& control, qsizetype index,
                        std::vector<SetFinding>& into) const;
    void checkTexts(const ControlRecord& control, qsizetype index,
                    std::vector<SetFinding>& into) const;
    void checkTextWidths(const ControlRecord& control, qsizetype index,
                         std::vector<SetFinding>& into) const;
    void checkGcodeLines(const ControlRecord& control, qsizetype index,
                         std::vector<SetFinding>& into) const;
    int legibleGcodeLineHeight() const;

    // A label's text at one height, or a button's caption, decoded and measured.
    struct MeasuredText {
        int height = 0;
        QByteArray bytes;
        QString text;
        int width = -1; // none held yet
    };
    const MeasuredText& measuredText(const ControlRecord& control) const;
    // What a finding on a text too wide for `width` quotes.
    struct ClippedText {
        int height = 0;
        qint64 width = -1; // none held yet
        QByteArray bytes;
        FindingArguments arguments;
    };
    const FindingArguments& clippedArguments(const MeasuredText& measured, qint64 width) const;
    QString numberText(qint64 value) const;

    const ScreenSetContext& context;
    QSize screenSize;
    const KindFacts& kinds;
    const PreviewMeasure* measure;
    // Depends only on the fonts: measured once per checker.
    mutable std::optional<int> legibleLineHeight;
    // Sets repeat their captions and texts: the recent ones, one slot per hash remainder, so
    // that a repeat costs neither a decoding nor a look-up in the measure. 4,096 slots: a large
    // set's few hundred texts at their heights then rarely push each other out.
    mutable std::vector<MeasuredText> measuredTexts;
    // Those clipped alike quote alike: the recent ones, as the measured texts are kept.
    mutable std::vector<ClippedText> clippedTexts;
    // The widths the findings quote are small numbers, each written once.
    mutable std::vector<QString> numberTexts;
};

} // namespace ovra
