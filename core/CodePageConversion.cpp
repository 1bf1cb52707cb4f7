#include "CodePageConversion.h"

#include "ControlFields.h"

namespace ovra {

namespace {
constexpr int textFields[] = {ControlFields::buttonName, ControlFields::scriptText,
                              ControlFields::bitmapName, ControlFields::labelText,
                              ControlFields::droFormat};
} // namespace

void CodePageConversion::convertText(QByteArray& text, const CodePage& from, const CodePage& to,
                                     QStringList& missing) {
    const std::optional<QString> decoded = from.decodeExactly(text);
    if (!decoded) {
        missing = QStringList{QString(QChar::ReplacementCharacter)};
        return;
    }
    missing = to.charactersNotStorable(*decoded);
    if (missing.isEmpty())
        text = to.encode(*decoded);
}

// Converted into copies first: a refusal anywhere must leave every control as it was.
std::vector<CodePageConversion::Refusal>
CodePageConversion::convert(std::vector<ControlRecord>& controls, const CodePage& from,
                            const CodePage& to) {
    if (from.name() == to.name())
        return {};
    std::vector<Refusal> refusals;
    std::vector<ControlRecord> converted = controls;
    for (std::size_t i = 0; i < converted.size(); ++i) {
        for (const int field : textFields) {
            QByteArray text = std::get<QByteArray>(ControlFields::get(converted[i], field));
            QStringList missing;
            convertText(text, from, to, missing);
            if (!missing.isEmpty())
                refusals.push_back({i, field, missing});
            else
                ControlFields::set(converted[i], field, text);
        }
    }
    if (refusals.empty())
        controls = std::move(converted);
    return refusals;
}

} // namespace ovra
