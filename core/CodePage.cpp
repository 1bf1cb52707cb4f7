/*
 * Wraps a named 8-bit code page around Qt's string converters. The constructor probes once whether
 * both directions open and whether ASCII survives unchanged, and every later call relies on those
 * two flags. decode shares one lazily made converter under a mutex, while the other conversions
 * open fresh converters per call. decodeExactly refuses bytes that do not round-trip, and encode
 * falls back to converting character by character so that only unstorable characters become "?".
 */
#include "CodePage.h"

namespace ovra {

// asciiKept is probed only for a valid page, because the probe needs both converters.
CodePage::CodePage(const QByteArray& name) : codePageName(name) {
    valid = makeDecoder().isValid() && makeEncoder().isValid();
    asciiKept = valid && keepsAsciiAsIs();
}

// Only the name and the two probe results are copied; the mutex cannot be, and the copy opens its
// own display converter on its first decode.
CodePage::CodePage(const CodePage& other)
    : codePageName(other.codePageName), valid(other.valid), asciiKept(other.asciiKept) {}

// The guard is held because another thread may be decoding with displayDecoder. Resetting it makes
// the next decode open a converter for the new name.
CodePage& CodePage::operator=(const CodePage& other) {
    if (this == &other)
        return *this;
    const std::lock_guard lock(displayDecoderGuard);
    codePageName = other.codePageName;
    valid = other.valid;
    asciiKept = other.asciiKept;
    displayDecoder.reset();
    return *this;
}

CodePage::~CodePage() = default;

// Stateless: each call decodes independently of what earlier calls were given.
QStringDecoder CodePage::makeDecoder() const {
    return QStringDecoder(codePageName.constData(), QStringDecoder::Flag::Stateless);
}

QStringEncoder CodePage::makeEncoder() const {
    return QStringEncoder(codePageName.constData(), QStringEncoder::Flag::Stateless);
}

// Only a Chinese-language locale selects GBK.
QByteArray CodePage::defaultNameFor(const QLocale& locale) {
    return locale.language() == QLocale::Chinese ? QByteArray("GBK") : QByteArray("windows-1252");
}

// Without errors to report, a stateless converter can be used again: its error mark does not
// change what it decodes.
QString CodePage::decode(QByteArrayView bytes) const {
    // An invalid page falls back to Latin-1 so that the text still shows; pure ASCII skips the
    // converter when asciiKept holds.
    if (!valid || (asciiKept && isAscii(bytes)))
        return QString::fromLatin1(bytes);
    // The lock covers the whole decode, since the converter is shared by every caller of this
    // object.
    const std::lock_guard lock(displayDecoderGuard);
    if (!displayDecoder)
        displayDecoder = std::make_unique<QStringDecoder>(makeDecoder());
    return displayDecoder->decode(bytes);
}

// All 128 ASCII bytes must decode without error to the same characters and encode back to the same
// bytes. Wrapping the result in QByteArray runs the encoding before hasError() is read, because &&
// evaluates left to right.
bool CodePage::keepsAsciiAsIs() const {
    QByteArray all(0x80, Qt::Uninitialized);
    for (int byte = 0; byte < 0x80; ++byte)
        all[byte] = char(byte);
    QStringDecoder decoder = makeDecoder();
    const QString text = decoder.decode(all);
    QStringEncoder encoder = makeEncoder();
    return !decoder.hasError() && text == QString::fromLatin1(all) &&
           QByteArray(encoder.encode(text)) == all && !encoder.hasError();
}

// The round trip refuses bytes that decode without an error yet encode back to different bytes.
std::optional<QString> CodePage::decodeExactly(QByteArrayView bytes) const {
    if (!valid)
        return std::nullopt;
    if (asciiKept && isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder = makeDecoder();
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    QStringEncoder encoder = makeEncoder();
    const QByteArray back = encoder.encode(text);
    if (encoder.hasError() || back != bytes)
        return std::nullopt;
    return text;
}

QByteArray CodePage::encode(QStringView text) const {
    if (!valid)
        return text.toLatin1();
    QStringEncoder encoder = makeEncoder();
    QByteArray bytes = encoder.encode(text);
    // On any error the text is encoded again one character at a time.
    return encoder.hasError() ? encodeCharByChar(text) : bytes;
}

// Whole characters: a surrogate pair stays one.
template <typename Visit> void CodePage::forEachCharacter(QStringView text, Visit visit) {
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        visit(text.mid(i, length));
        i += length;
    }
}

QStringList CodePage::charactersNotStorable(QStringView text) const {
    QStringList missing;
    if (!valid)
        return missing;
    // encode() converts only when its result becomes bytes.
    QStringEncoder whole = makeEncoder();
    // Kept in a variable so that the conversion actually runs; if the whole text fits, the
    // per-character pass is skipped.
    const QByteArray wholeBytes = whole.encode(text);
    if (!whole.hasError())
        return missing;
    forEachCharacter(text, [&](QStringView character) {
        QStringEncoder encoder = makeEncoder();
        const QByteArray bytes = encoder.encode(character);
        // A fresh encoder per character, since an error stays set. The contains check drops
        // repeats while keeping the order of first appearance.
        if (encoder.hasError() && !missing.contains(character))
            missing << character.toString();
    });
    return missing;
}

// Slow path, taken only when some character does not fit.
QByteArray CodePage::encodeCharByChar(QStringView text) const {
    QByteArray bytes;
    forEachCharacter(text, [&](QStringView character) {
        QStringEncoder encoder = makeEncoder();
        const QByteArray one = encoder.encode(character);
        bytes += encoder.hasError() ? QByteArray("?") : one;
    });
    return bytes;
}

} // namespace ovra
