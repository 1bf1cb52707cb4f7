#include "ScreenSetJson.h"

#include "CodePage.h"
#include "JsonPack.h"
#include "JsonStreamReader.h"
#include "ScreenSetJsonFields.h"
#include "ScreenSetWriter.h"

#include <algorithm>

namespace ovra {

namespace {

QByteArray escapedCode(quint8 code) {
    return "\\u00" + QByteArray::number(code, 16).rightJustified(2, '0');
}

// Escaping works on the UTF-8 bytes: the characters to escape are ASCII and never occur
// inside a multi-byte sequence. C1 controls (0xC2 0x80..0x9F in UTF-8), which windows-1252
// gives for its undefined bytes, are escaped too, so a reviewer sees them.
QByteArray quoted(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray out("\"");
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const quint8 c = quint8(utf8[i]);
        const bool c1 = c == 0xC2 && i + 1 < utf8.size() && quint8(utf8[i + 1]) <= 0x9F;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            out += escapedCode(c);
        } else if (c1) {
            out += escapedCode(quint8(utf8[++i])); // the code point is the second byte
        } else {
            out += char(c);
        }
    }
    return out + '"';
}

QByteArray rectText(const Rect& rect) {
    return "[" + QByteArray::number(rect.left) + ", " + QByteArray::number(rect.top) + ", " +
           QByteArray::number(rect.right) + ", " + QByteArray::number(rect.bottom) + "]";
}

bool isAsciiHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The form dump gives a text whose bytes the code page cannot carry as a string.
QByteArray bytesForm(const QByteArray& bytes) {
    return "{\"bytes\": \"" + bytes.toHex() + "\"}";
}

} // namespace

// The last "codepage" given, as QJsonObject keeps it; none from a malformed text.
QByteArray ScreenSetJson::codePageNameIn(const QByteArray& json) {
    JsonStreamReader reader(json);
    if (!reader.openRoot())
        return {};
    QByteArray name;
    while (const std::optional<QString> key = reader.nextKey()) {
        if (reader.arrayAhead() && *key != QLatin1String("codepage")) {
            reader.openArray();
            while (reader.nextElement()) {
            }
        } else if (const auto piece = reader.memberValue();
                   piece && *key == QLatin1String("codepage")) {
            name = piece->value.toString().toLatin1();
        }
    }
    return reader.closeRoot() ? name : QByteArray();
}

QString ScreenSetJson::colourText(quint32 value) {
    const quint32 rgb = ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
    const quint32 top = value >> 24;
    QString text = top != 0 ? QStringLiteral("#%1%2")
                                  .arg(top, 2, 16, QLatin1Char('0'))
                                  .arg(rgb, 6, 16, QLatin1Char('0'))
                            : QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
    return text.toUpper();
}

bool ScreenSetJson::parseColourText(const QString& text, quint32& value) {
    if (!text.startsWith(QLatin1Char('#')) || (text.size() != 7 && text.size() != 9))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (!isAsciiHexDigit(text[i]))
            return false;
    }
    const quint32 digits = text.mid(1).toUInt(nullptr, 16);
    const quint32 top = text.size() == 9 ? digits >> 24 : 0;
    const quint32 rgb = digits & 0xFFFFFF;
    value = (top << 24) | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    return true;
}

QByteArray ScreenSetJson::dump(const ScreenSetData& data, const CodePage& codePage) {
    QByteArray json = "{\n  \"codepage\": " + quoted(QString::fromLatin1(codePage.name())) +
                      ",\n  \"colours\": {\n";
    for (int i = 0; i < ScreenColours::count; ++i) {
        json +=
            "    " + quoted(ScreenColours::name(i)) + ": " + quoted(colourText(data.colours.at(i)));
        json += i + 1 < ScreenColours::count ? ",\n" : "\n";
    }
    json += "  },\n  \"controls\": [";
    for (std::size_t index = 0; index < data.records.size(); ++index) {
        const ControlRecord& record = *data.records[index];
        json += index == 0 ? "\n    {" : ",\n    {";
        for (const JsonField& field : jsonFields) {
            json += '"' + QByteArray(field.name) + "\": ";
            if (field.integer) {
                json += QByteArray::number(record.*(field.integer)) + ", ";
                continue;
            }
            const QByteArray& bytes = record.*(field.text);
            const std::optional<QString> text = codePage.decodeExactly(bytes);
            json += (text ? quoted(*text) : bytesForm(bytes)) + ", ";
        }
        json += QByteArray("\"locked\": ") + (record.locked ? "true" : "false");
        json += ", \"rect\": " + rectText(record.rect) + '}';
    }
    json += data.records.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

ScreenSetJson::Result ScreenSetJson::pack(const QByteArray& json, const CodePage& codePage,
                                          ScreenSetData& into, const PackLimits& limits) {
    return JsonPack(json, codePage, limits).run(into.colours, [&into](const ControlRecord& record) {
        into.records.push_back(makeRecord(record));
    });
}

ScreenSetJson::Result ScreenSetJson::packSetBytes(const QByteArray& json, const CodePage& codePage,
                                                  QByteArray& set, const PackLimits& limits) {
    set = ScreenSetWriter::start();
    qint32 count = 0;
    ScreenColours colours;
    const Result result =
        JsonPack(json, codePage, limits).run(colours, [&set, &count](const ControlRecord& record) {
            ScreenSetWriter::appendRecord(set, record);
            ++count;
        });
    if (result.ok)
        ScreenSetWriter::finish(set, count, colours);
    else
        set.clear();
    return result;
}

} // namespace ovra
