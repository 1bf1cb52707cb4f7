#pragma once

#include "PreviewEnvironment.h"
#include "PreviewProvider.h"

class QGraphicsScene;

namespace ovra {

struct ScreenSetContext;

// Creates the preview item of each kind in the design scene, as the kind table says.
class PreviewFactory : public PreviewProvider {
public:
    PreviewFactory(QGraphicsScene& scene, const ScreenSetContext& context);

    std::unique_ptr<PreviewHandle> createPreview(const ControlRecord& record,
                                                 bool withBorder) override;
    void applyStoredProperties(const ControlRecord& record, PreviewHandle& preview) override;

private:
    QGraphicsScene& scene;
    PreviewEnvironment shared;
};

} // namespace ovra
