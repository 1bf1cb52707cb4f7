#pragma once

#include "PreviewItem.h"

namespace ovra {

// A label: its text at the top left in the label colour, on no background of its own.
class LabelPreview : public PreviewItem {
public:
    using PreviewItem::PreviewItem;

    void setText(const QByteArray& value) override { text = value; }

protected:
    void paintClient(QPainter& painter, const QRect& client) override;
    bool paintsOnlyInsideClient() const override { return true; }

private:
    QByteArray text = "Label";
};

} // namespace ovra
