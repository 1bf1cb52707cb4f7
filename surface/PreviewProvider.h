#pragma once

#include "ControlRecord.h"
#include "PreviewHandle.h"

#include <memory>

namespace ovra {

// Creates the live preview of a record. Declared here and implemented by the previews layer,
// so that the design surface places and rebuilds controls without knowing the preview classes.
class PreviewProvider {
public:
    virtual ~PreviewProvider() = default;

    // Creates the preview of the record's kind; kinds without one give none. `withBorder` adds
    // the window border that palette placement gives some kinds. The preview draws the
    // record, which must outlive it.
    virtual std::unique_ptr<PreviewHandle> createPreview(const ControlRecord& record,
                                                         bool withBorder) = 0;
    // Gives a re-created or pasted preview what the record stores: caption, bitmap file, label
    // text, LED colour or line count, by kind.
    virtual void applyStoredProperties(const ControlRecord& record, PreviewHandle& preview) = 0;
};

} // namespace ovra
