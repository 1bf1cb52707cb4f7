#pragma once

#include "PreviewItem.h"
#include "ToolpathPlot.h"

namespace ovra {

// A toolpath display: the built-in plot picture stretched over a light yellow fill in the
// designer; the loaded program and the tool's place while the set runs.
class ToolpathPreview : public PreviewItem {
public:
    using PreviewItem::PreviewItem;
    static constexpr int pictureId = 147;

protected:
    void paintClient(QPainter& painter, const QRect& client) override;
    // Its picture on a yellow ground; the running machine's plot is not known to fill it.
    bool clientIsOpaque() const override;
    quint64 liveKey() const override;

private:
    ToolpathPlot plot;
};

} // namespace ovra
