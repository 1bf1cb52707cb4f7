#pragma once

#include "ScreenSetData.h"
#include "ScreenSetError.h"

#include <QByteArrayView>

namespace ovra {

class CodePage;

// Reads the bytes of a screen-set file. Records are appended to `into.records`; colours read
// in full replace those in `into.colours`, which keep their values where the file stops early.
// On an error the records read before it stay in `into.records`.
class ScreenSetReader {
public:
    explicit ScreenSetReader(const CodePage& codePage) : codePage(codePage) {}

    ScreenSetError read(QByteArrayView bytes, ScreenSetData& into) const;

private:
    const CodePage& codePage;
};

} // namespace ovra
