#pragma once

#include "CodePage.h"
#include "PreviewEnvironment.h"
#include "ScreenSetContext.h"

namespace ovra {

// A record's bitmap name, decoded for the file system in the set's code page.
inline QString decodedBitmapName(const ControlRecord& record,
                                 const PreviewEnvironment& environment) {
    return environment.context.codePage.decode(record.bitmapName);
}

} // namespace ovra
