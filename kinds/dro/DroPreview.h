#pragma once

#include "PreviewItem.h"

namespace ovra {

// A DRO: the sample value through the format, right-aligned on the top line, in a font that
// scales with the height, over the DRO background with a bump edge on the right and bottom.
class DroPreview : public PreviewItem {
public:
    using PreviewItem::PreviewItem;

    void setFormat(const QByteArray& text);
    const QByteArray& format() const { return formatText; }

protected:
    void paintClient(QPainter& painter, const QRect& client) override;
    bool clientIsOpaque() const override { return true; }
    bool paintsOnlyInsideClient() const override { return true; }
    quint64 liveKey() const override;

private:
    double shownValue() const;

    QByteArray formatText = "%+.4f";
};

} // namespace ovra
