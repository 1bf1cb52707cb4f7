#pragma once

#include "PreviewItem.h"

namespace ovra {

// A G-code list: sample program lines at the configured line count, the middle one on a
// white band.
class GcodeListPreview : public PreviewItem {
public:
    using PreviewItem::PreviewItem;

    static const char* sampleLine(int index);
    static constexpr int sampleLineCount = 11;

    void setLineCount(qint32 count) { lines = count; }
    qint32 lineCount() const { return lines; }

protected:
    void paintClient(QPainter& painter, const QRect& client) override;

private:
    qint32 lines = 10;
};

} // namespace ovra
