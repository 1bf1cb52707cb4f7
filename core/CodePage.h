#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QtEndian>

#include <memory>
#include <mutex>
#include <optional>

namespace ovra {

// The 8-bit code page of a screen set's strings. Record strings stay bytes; this converts
// them only for display (decode) and after the user edits them (encode).
class CodePage {
public:
    explicit CodePage(const QByteArray& name);
    CodePage(const CodePage& other);
    CodePage& operator=(const CodePage& other);
    ~CodePage();

    // GBK where the interface speaks Chinese, Windows-1252 elsewhere.
    static QByteArray defaultNameFor(const QLocale& locale);

    bool isValid() const { return valid; }
    const QByteArray& name() const { return codePageName; }

    // For display: undecodable bytes become replacement characters.
    QString decode(QByteArrayView bytes) const;
    // Only when the bytes decode without error and encode back to the same bytes.
    std::optional<QString> decodeExactly(QByteArrayView bytes) const;
    // Whether decodeExactly() would give a text, without making it. Inline, as isAscii(): the
    // full check asks for every label, caption and format of a set.
    bool decodesExactly(QByteArrayView bytes) const {
        return valid && ((asciiKept && isAscii(bytes)) || decodeExactly(bytes).has_value());
    }
    // Every byte below 0x80, looked at eight at a time: most texts of a set are.
    static bool isAscii(QByteArrayView bytes) {
        const char* data = bytes.data();
        const auto size = std::size_t(bytes.size());
        quint64 seen = 0;
        std::size_t at = 0;
        for (; at + sizeof(quint64) <= size; at += sizeof(quint64)) {
            seen |= qFromUnaligned<quint64>(data + at);
        }
        for (; at < size; ++at)
            seen |= quint8(data[at]);
        return (seen & 0x8080808080808080ull) == 0;
    }
    // Characters the code page cannot hold become "?", as on the controller's platform.
    QByteArray encode(QStringView text) const;
    // Each character of the text that the code page cannot hold, once, in order of appearance;
    // empty when the whole text can be stored.
    QStringList charactersNotStorable(QStringView text) const;

private:
    // Fresh converters per call: an error stays set on a converter even after a reset.
    QStringDecoder makeDecoder() const;
    QStringEncoder makeEncoder() const;
    QByteArray encodeCharByChar(QStringView text) const;
    template <typename Visit> static void forEachCharacter(QStringView text, Visit visit);

    bool keepsAsciiAsIs() const;

    QByteArray codePageName;
    bool valid = false;
    // Whether each byte below 0x80 is the same character both ways, as in every Windows code
    // page: then a text of such bytes is decoded exactly without opening a converter, which a
    // diff of two large sets does for thousands of texts.
    bool asciiKept = false;
    // Display decoding reuses one stateless converter: opening a converter by name costs more
    // than decoding most of the texts a screen shows. Each copy keeps its own.
    mutable std::mutex displayDecoderGuard;
    mutable std::unique_ptr<QStringDecoder> displayDecoder;
};

} // namespace ovra
