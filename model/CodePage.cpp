/*
 * Converts record texts between bytes and QString through a named codec. The constructor checks
 * once that the codec can both decode and encode. Each conversion then builds a fresh stateless
 * decoder or encoder, so no calls share codec state. When the name is unknown, decode and encode
 * fall back to Latin-1 and decodeExactly gives nothing. For text the codec cannot hold whole,
 * encode retries one character at a time.
 */
#include "CodePage.h"

namespace ovra {

CodePage::CodePage(const QByteArray& name) : codePageName(name) {
    // Checked once here; each conversion tests this flag instead of building both codecs again.
    valid = makeDecoder().isValid() && makeEncoder().isValid();
}

QStringDecoder CodePage::makeDecoder() const {
    return QStringDecoder(codePageName.constData(), QStringDecoder::Flag::Stateless);
}

QStringEncoder CodePage::makeEncoder() const {
    return QStringEncoder(codePageName.constData(), QStringEncoder::Flag::Stateless);
}

QByteArray CodePage::defaultNameFor(const QLocale& locale) {
    return locale.language() == QLocale::Chinese ? QByteArray("GBK") : QByteArray("windows-1252");
}

QString CodePage::decode(QByteArrayView bytes) const {
    if (!valid)
        return QString::fromLatin1(bytes);
    QStringDecoder decoder = makeDecoder();
    return decoder.decode(bytes);
}

// A text is accepted only if it decodes without error and encodes back to exactly the same bytes,
// so writing it later gives the original bytes; bytes the codec maps one way only give nullopt.
std::optional<QString> CodePage::decodeExactly(QByteArrayView bytes) const {
    if (!valid)
        return std::nullopt;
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
    // The whole-text encode is tried first; only when it reports an error is the text encoded
    // again character by character.
    return encoder.hasError() ? encodeCharByChar(text) : bytes;
}

// Slow path, taken only when some character does not fit.
QByteArray CodePage::encodeCharByChar(QStringView text) const {
    QByteArray bytes;
    qsizetype i = 0;
    while (i < text.size()) {
        // A valid surrogate pair is tried as one unit, so a character outside the basic plane
        // becomes a single "?" rather than two; a lone surrogate is tried alone.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        // A new encoder for each character means one failure does not carry into the next, and
        // hasError speaks only of this character.
        QStringEncoder encoder = makeEncoder();
        const QByteArray one = encoder.encode(text.mid(i, length));
        bytes += encoder.hasError() ? QByteArray("?") : one;
        i += length;
    }
    return bytes;
}

} // namespace ovra
