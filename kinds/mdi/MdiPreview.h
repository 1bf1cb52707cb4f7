#pragma once

#include "PreviewItem.h"

namespace ovra {

// An MDI line: a sample command centred on the top line over the MDI background.
class MdiPreview : public PreviewItem {
public:
    using PreviewItem::PreviewItem;

    static constexpr const char* sampleLine = "G2 X2.34 Y7.86 Z5.65 I4.56 J5.65 ";

protected:
    void paintClient(QPainter& painter, const QRect& client) override;
    bool clientIsOpaque() const override { return true; }
    bool paintsOnlyInsideClient() const override { return true; }
};

} // namespace ovra
