#include "TextComparison.h"

namespace ovra {

TextComparison::TextComparison(const CodePage& before, const CodePage& after)
    : before(before), after(after), samePage(before.name() == after.name()) {}

// Decoded texts are marked apart from bytes that no page could decode, so that the two never
// meet by chance.
QByteArray TextComparison::comparable(const QByteArray& bytes, const CodePage& page) const {
    // Every page a set can be in keeps ASCII as it is, so most texts need no decoding at all.
    if (samePage || CodePage::isAscii(bytes))
        return bytes;
    if (const std::optional<QString> text = page.decodeExactly(bytes))
        return '\x01' + text->toUtf8();
    return '\x02' + page.name() + '\x02' + bytes;
}

} // namespace ovra
