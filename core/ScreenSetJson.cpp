#include "ScreenSetJson.h"

#include "CodePage.h"
#include "DuplicateKeyFinder.h"
#include "ScreenSetJsonFields.h"
#include "ScreenSetWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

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

ScreenSetJson::Result failure(const QString& place, const QString& problem) {
    return {false, place + QStringLiteral(": ") + problem};
}

bool toInteger(const QJsonValue& value, qint32 minimum, qint32 maximum, qint32& out) {
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < minimum || number > maximum)
        return false;
    out = qint32(number);
    return true;
}

bool toInt32(const QJsonValue& value, qint32& out) {
    return toInteger(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                     out);
}

ScreenSetJson::Result packInteger(const QJsonValue& value, const JsonField& field,
                                  const QString& place, qint32& out) {
    if (toInteger(value, field.minimum, field.maximum, out))
        return {};
    const bool full = field.minimum == std::numeric_limits<qint32>::min() &&
                      field.maximum == std::numeric_limits<qint32>::max();
    return failure(place, full ? QStringLiteral("expected a 32-bit integer")
                               : QStringLiteral("expected an integer from %1 to %2")
                                     .arg(field.minimum)
                                     .arg(field.maximum));
}

// The form dump gives a text whose bytes the code page cannot carry as a string.
QByteArray bytesForm(const QByteArray& bytes) {
    return "{\"bytes\": \"" + bytes.toHex() + "\"}";
}

bool isHexText(const QString& text) {
    return text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), isAsciiHexDigit);
}

ScreenSetJson::Result textTooLong(const QString& place, qsizetype limit) {
    return failure(place, QStringLiteral("the text is longer than %1 bytes").arg(limit));
}

ScreenSetJson::Result packBytes(const QJsonObject& object, const QString& place, qsizetype limit,
                                QByteArray& out) {
    const QJsonValue hex = object.value(QLatin1String("bytes"));
    if (object.size() != 1 || !hex.isString() || !isHexText(hex.toString()))
        return failure(place, QStringLiteral("expected a string or {\"bytes\": \"<hex digits>\"}"));
    const QString digits = hex.toString();
    if (digits.size() / 2 > limit)
        return textTooLong(place, limit);
    out = QByteArray::fromHex(digits.toLatin1());
    return {};
}

// Every character of a code page takes a byte at least, so a text with more UTF-16 units than
// the limit is refused before it is encoded.
ScreenSetJson::Result packText(const QJsonValue& value, const CodePage& codePage,
                               const QString& place, qsizetype limit, QByteArray& out) {
    if (value.isObject())
        return packBytes(value.toObject(), place, limit, out);
    if (!value.isString())
        return failure(place, QStringLiteral("expected a string"));
    const QString text = value.toString();
    if (text.size() > limit)
        return textTooLong(place, limit);
    out = codePage.encode(text);
    if (out.size() > limit)
        return textTooLong(place, limit);
    if (codePage.decodeExactly(out) != text)
        return failure(place, QStringLiteral("the text cannot be written in code page %1")
                                  .arg(QString::fromLatin1(codePage.name())));
    return {};
}

ScreenSetJson::Result packRect(const QJsonValue& value, const QString& place, Rect& rect) {
    const QJsonArray array = value.toArray();
    qint32 sides[4] = {};
    if (!value.isArray() || array.size() != 4)
        return failure(place, QStringLiteral("expected [left, top, right, bottom]"));
    for (int i = 0; i < 4; ++i) {
        if (!toInt32(array[i], sides[i]))
            return failure(QStringLiteral("%1[%2]").arg(place).arg(i),
                           QStringLiteral("expected a 32-bit integer"));
    }
    rect = Rect{sides[0], sides[1], sides[2], sides[3]};
    return {};
}

const JsonField* findField(const QString& key) {
    for (const JsonField& field : jsonFields()) {
        if (key == QLatin1String(field.name))
            return &field;
    }
    return nullptr;
}

ScreenSetJson::Result packControl(const QJsonObject& object, const CodePage& codePage,
                                  const QString& place, qsizetype textLimit,
                                  ControlRecord& record) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString fieldPlace = place + QLatin1Char('.') + it.key();
        if (it.key() == QLatin1String("locked")) {
            if (!it->isBool())
                return failure(fieldPlace, QStringLiteral("expected true or false"));
            record.locked = it->toBool();
        } else if (it.key() == QLatin1String("rect")) {
            if (auto result = packRect(*it, fieldPlace, record.rect); !result.ok)
                return result;
        } else if (const JsonField* field = findField(it.key())) {
            if (field->text) {
                if (auto result =
                        packText(*it, codePage, fieldPlace, textLimit, record.*(field->text));
                    !result.ok)
                    return result;
            } else if (auto result = packInteger(*it, *field, fieldPlace, record.*(field->integer));
                       !result.ok) {
                return result;
            }
        } else {
            return failure(fieldPlace, QStringLiteral("unknown field"));
        }
    }
    return {};
}

ScreenSetJson::Result packColours(const QJsonValue& value, ScreenColours& colours) {
    if (!value.isObject())
        return failure(QStringLiteral("colours"), QStringLiteral("expected an object"));
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString place = QStringLiteral("colours.") + it.key();
        const std::optional<int> index = ScreenColours::indexOfName(it.key());
        if (!index)
            return failure(place, QStringLiteral("unknown colour"));
        quint32 colour = 0;
        if (!it->isString() || !ScreenSetJson::parseColourText(it->toString(), colour))
            return failure(place, QStringLiteral("expected \"#RRGGBB\" or \"#TTRRGGBB\""));
        colours.setAt(*index, colour);
    }
    return {};
}

// The reader takes a set only up to the file limit, and no record is smaller than one with every
// text empty: more controls than that cannot be a set the designer opens.
ScreenSetJson::Result checkControlCount(qsizetype count, qint64 setLimit) {
    const qint64 most = std::max<qint64>(setLimit - ScreenSetWriter::countAndColoursBytes, 0) /
                        ScreenSetWriter::smallestRecordBytes;
    if (count <= most)
        return {};
    return failure(QStringLiteral("controls"),
                   QStringLiteral("%1 controls are more than a screen set of at most %2 bytes "
                                  "holds (%3)")
                       .arg(count)
                       .arg(setLimit)
                       .arg(most));
}

ScreenSetJson::Result setTooLarge(const QString& place, qint64 setLimit) {
    return failure(place, QStringLiteral("the screen set would be larger than the limit of %1 "
                                         "bytes that the designer opens")
                              .arg(setLimit));
}

} // namespace

QByteArray ScreenSetJson::codePageNameIn(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.object().value(QLatin1String("codepage")).toString().toLatin1();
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
        for (const JsonField& field : jsonFields()) {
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
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failure(QStringLiteral("offset %1").arg(parseError.offset),
                       parseError.errorString());
    if (!document.isObject())
        return failure(QStringLiteral("document"), QStringLiteral("expected an object"));
    if (const std::optional<QString> repeated = DuplicateKeyFinder::find(json))
        return failure(*repeated, QStringLiteral("the key is given twice"));
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QString& key = it.key();
        if (key == QLatin1String("codepage")) {
            if (!it->isString())
                return failure(key, QStringLiteral("expected a string"));
        } else if (key == QLatin1String("colours")) {
            if (auto result = packColours(*it, into.colours); !result.ok)
                return result;
        } else if (key != QLatin1String("controls")) {
            return failure(key, QStringLiteral("unknown field"));
        }
    }
    const QJsonValue controls = root.value(QLatin1String("controls"));
    if (!controls.isUndefined() && !controls.isArray())
        return failure(QStringLiteral("controls"), QStringLiteral("expected an array"));
    const QJsonArray array = controls.toArray();
    if (auto result = checkControlCount(array.size(), limits.setBytes); !result.ok)
        return result;
    // Counted as the records are made, so a set over the limit is refused before it is written.
    qint64 setBytes = ScreenSetWriter::countAndColoursBytes;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString place = QStringLiteral("controls[%1]").arg(i);
        if (!array[i].isObject())
            return failure(place, QStringLiteral("expected an object"));
        auto record = makeRecord();
        if (auto result =
                packControl(array[i].toObject(), codePage, place, limits.textBytes, *record);
            !result.ok)
            return result;
        setBytes += ScreenSetWriter::recordBytes(*record);
        if (setBytes > limits.setBytes)
            return setTooLarge(place, limits.setBytes);
        into.records.push_back(std::move(record));
    }
    return {};
}

} // namespace ovra
