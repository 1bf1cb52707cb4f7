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
    return labelMetrics(clientHeight).horizontalAdvance(text);
}

int PreviewTextMeasure::buttonCaptionWidth(const QString& text) const {
    if (!buttonMetrics)
        buttonMetrics.emplace(PreviewPainting::pushButtonFont());
    return buttonMetrics->horizontalAdvance(text);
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
