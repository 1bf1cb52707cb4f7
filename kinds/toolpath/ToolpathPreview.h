#pragma once

#include "PreviewItem.h"

namespace ovra {

// A toolpath display: the built-in plot picture stretched over a light yellow fill.
class ToolpathPreview : public PreviewItem {
public:
    using PreviewItem::PreviewItem;
    static constexpr int pictureId = 147;

protected:
    void paintClient(QPainter& painter, const QRect& client) override;
};

} // namespace ovra
