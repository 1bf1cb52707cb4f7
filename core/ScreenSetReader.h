#pragma once

#include "ScreenSetData.h"
#include "ScreenSetError.h"

#include <QByteArray>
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
    // Reads a set whose code page nobody fixed, in the page its own texts suggest, else in
    // `fallback`; `used` names the page it was read in. The designer and the tool both read
    // through this, so they read a set alike. `into` starts as given: colours the file does
    // not hold keep theirs.
    static ScreenSetError readGuessingCodePage(QByteArrayView bytes, const QByteArray& fallback,
                                               ScreenSetData& into, QByteArray& used);

private:
    const CodePage& codePage;
};

} // namespace ovra
