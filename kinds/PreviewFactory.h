#pragma once

#include "PreviewEnvironment.h"
#include "PreviewProvider.h"

class QGraphicsScene;

namespace ovra {

class PreviewItem;
struct ScreenSetContext;

// Creates the preview item of each kind in the design scene and ties it to its record.
class PreviewFactory : public PreviewProvider {
public:
    PreviewFactory(QGraphicsScene& scene, const ScreenSetContext& context);

    std::unique_ptr<PreviewHandle> createPreview(const ControlRecord& record,
                                                 bool withBorder) override;
    void applyStoredProperties(const ControlRecord& record, PreviewHandle& preview) override;

    // LED colours 0, 1 and 2 pick the green, red and yellow strip; 0 for any other colour.
    static int ledStripForColour(qint32 colour);
    // A G-code list's stored count, where 0 stands for 10.
    static qint32 lineCountFor(qint32 stored) { return stored == 0 ? 10 : stored; }

    // A record's bitmap name, decoded for the file system.
    QString bitmapName(const ControlRecord& record) const;

private:
    std::unique_ptr<PreviewItem> makeItem(const ControlRecord& record, int factoryCode,
                                          bool withBorder);

    QGraphicsScene& scene;
    PreviewEnvironment shared;
};

} // namespace ovra
