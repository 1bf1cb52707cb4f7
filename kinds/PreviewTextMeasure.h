#pragma once

#include "PreviewMeasure.h"

#include <QFontMetrics>
#include <QHash>

#include <optional>

namespace ovra {

// Measures texts in the previews' own fonts at 96 dpi, and reads pictures with the platform's
// picture reader. Keeps the metrics of each font size and the width of each text it has met;
// one object per thread.
class PreviewTextMeasure : public PreviewMeasure {
public:
    int labelTextWidth(const QString& text, int clientHeight) const override;
    int buttonCaptionWidth(const QString& text) const override;
    int gcodeGlyphHeight(int lineHeight) const override;
    bool pictureDecodes(const QByteArray& bytes, const QString& suffix) const override;

private:
    const QFontMetrics& labelMetrics(int clientHeight) const;

    mutable QHash<int, QFontMetrics> labelMetricsByHeight;
    mutable std::optional<QFontMetrics> buttonMetrics;
    // Sets repeat their captions: each is shaped once.
    mutable QHash<std::pair<int, QString>, int> labelWidths;
    mutable QHash<QString, int> captionWidths;
};

} // namespace ovra
