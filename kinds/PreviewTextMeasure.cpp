#include "PreviewTextMeasure.h"

#include "PreviewPainting.h"

#include <QBuffer>
#include <QImageReader>

namespace ovra {

const QFontMetrics& PreviewTextMeasure::labelMetrics(int clientHeight) const {
    auto found = labelMetricsByHeight.constFind(clientHeight);
    if (found == labelMetricsByHeight.constEnd())
        found = labelMetricsByHeight.insert(clientHeight,
                                            QFontMetrics(PreviewPainting::labelFont(clientHeight)));
    return *found;
}

int PreviewTextMeasure::labelTextWidth(const QString& text, int clientHeight) const {
    const auto key = std::pair(clientHeight, text);
    auto found = labelWidths.constFind(key);
    if (found == labelWidths.constEnd())
        found = labelWidths.insert(key, labelMetrics(clientHeight).horizontalAdvance(text));
    return *found;
}

int PreviewTextMeasure::buttonCaptionWidth(const QString& text) const {
    if (!buttonMetrics)
        buttonMetrics.emplace(PreviewPainting::pushButtonFont());
    auto found = captionWidths.constFind(text);
    if (found == captionWidths.constEnd())
        found = captionWidths.insert(text, buttonMetrics->horizontalAdvance(text));
    return *found;
}

int PreviewTextMeasure::gcodeGlyphHeight(int lineHeight) const {
    return QFontMetrics(PreviewPainting::gcodeLineFont(lineHeight)).capHeight();
}

bool PreviewTextMeasure::pictureDecodes(const QByteArray& bytes, const QString& suffix) const {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer, suffix.toLatin1());
    reader.setAllocationLimit(256);
    return !reader.read().isNull();
}

} // namespace ovra
