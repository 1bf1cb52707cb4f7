#pragma once

#include "PreviewEnvironment.h"
#include "PreviewProvider.h"

namespace ovra {

class DesignScene;
class PreviewIndex;

struct ScreenSetContext;

// Creates the preview of each kind on a design scene, as the kind table says.
class PreviewFactory : public PreviewProvider {
public:
    PreviewFactory(DesignScene& scene, const ScreenSetContext& context,
                   const ScreenColours& colours);

    std::unique_ptr<PreviewHandle> createPreview(const ControlRecord& record,
                                                 bool withBorder) override;
    void applyStoredProperties(const ControlRecord& record, PreviewHandle& preview) override;
    // The previews show this machine's values from their next repaint; none shows samples.
    void showMachine(const SimulatedMachine* machine) { shared.machine = machine; }
    // How many image files the previews have read so far.
    int bitmapFilesRead() const { return shared.bitmaps.filesRead(); }

private:
    PreviewIndex& shownIn;
    PreviewEnvironment shared;
};

} // namespace ovra
