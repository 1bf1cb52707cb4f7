#pragma once

#include "ControlView.h"
#include "SetFinding.h"

#include "ByteHash.h"

#include <QByteArray>

#include <optional>
#include <unordered_map>
#include <vector>

namespace ovra {

class PreviewMeasure;
struct ScreenSetContext;

// Whether the bitmap each bitmap picture and bitmap button names is there, inside the set's
// Bitmaps folder, named with the case it has on disk, and decodable. Each name is looked at
// once however many controls share it.
class BitmapCheck {
public:
    BitmapCheck(const ScreenSetContext& context, const PreviewMeasure* measure)
        : context(context), measure(measure) {}

    void check(const ControlRecord& control, qsizetype index, std::vector<SetFinding>& into);

private:
    struct Verdict {
        std::optional<FindingCode> code;
        QStringList arguments;
    };
    Verdict verdictOn(const QByteArray& storedName) const;
    Verdict verdictOnFile(const QString& name, const QString& path) const;
    bool decodes(const QString& name, const QString& path) const;

    const ScreenSetContext& context;
    const PreviewMeasure* measure;
    struct NameHash {
        std::size_t operator()(const QByteArray& name) const { return byteHash(name); }
    };
    std::unordered_map<QByteArray, Verdict, NameHash> verdicts;
};

} // namespace ovra
