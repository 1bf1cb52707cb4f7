#include "JsonPack.h"

#include "CodePage.h"
#include "DuplicateKeyFinder.h"
#include "ScreenSetJsonFields.h"
#include "ScreenSetWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace ovra {

namespace {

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

bool isHexText(const QString& text) {
    const auto hexDigit = [](QChar c) { return c.unicode() < 0x80 && std::isxdigit(c.unicode()); };
    return text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), hexDigit);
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
    for (const JsonField& field : jsonFields) {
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
qint64 mostControls(qint64 setLimit) {
    return std::max<qint64>(setLimit - ScreenSetWriter::countAndColoursBytes, 0) /
           ScreenSetWriter::smallestRecordBytes;
}

ScreenSetJson::Result checkControlCount(qsizetype count, qint64 setLimit) {
    const qint64 most = mostControls(setLimit);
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

JsonPack::JsonPack(const QByteArray& json, const CodePage& codePage, const PackLimits& limits)
    : json(json), codePage(codePage), limits(limits),
      setBytes(ScreenSetWriter::countAndColoursBytes) {}

ScreenSetJson::Result JsonPack::run(ScreenColours& colours, const Keep& keep) {
    JsonStreamReader reader(json);
    if (!reader.openRoot())
        return malformed();
    QSet<QString> keys;
    while (const std::optional<QString> key = reader.nextKey()) {
        if (!repeated && keys.contains(*key))
            repeated = *key;
        keys.insert(*key);
        if (*key == QLatin1String("controls") && reader.arrayAhead()) {
            readControls(reader, keep);
            continue;
        }
        const std::optional<JsonStreamReader::Piece> piece = reader.memberValue();
        if (!piece)
            break;
        if (!repeated)
            repeated = DuplicateKeyFinder::find(piece->bytes, *key);
        members.insert(*key, piece->value);
    }
    if (!reader.closeRoot())
        return malformed();
    if (repeated)
        return failure(*repeated, QStringLiteral("the key is given twice"));
    if (auto result = checkMembers(colours); !result.ok)
        return result;
    if (members.contains(QLatin1String("controls")))
        return failure(QStringLiteral("controls"), QStringLiteral("expected an array"));
    if (auto result = checkControlCount(count, limits.setBytes); !result.ok)
        return result;
    return controlFault.value_or(ScreenSetJson::Result{});
}

// Qt's own words and offset for a text it cannot parse, as when it parsed the whole text.
ScreenSetJson::Result JsonPack::malformed() const {
    QJsonParseError parseError;
    QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failure(QStringLiteral("offset %1").arg(parseError.offset),
                       parseError.errorString());
    return failure(QStringLiteral("document"), QStringLiteral("expected an object"));
}

// In key order, as a QJsonObject gives them.
ScreenSetJson::Result JsonPack::checkMembers(ScreenColours& colours) const {
    for (auto it = members.begin(); it != members.end(); ++it) {
        const QString& key = it.key();
        if (key == QLatin1String("codepage")) {
            if (!it->isString())
                return failure(key, QStringLiteral("expected a string"));
        } else if (key == QLatin1String("colours")) {
            if (auto result = packColours(*it, colours); !result.ok)
                return result;
        } else if (key != QLatin1String("controls")) {
            return failure(key, QStringLiteral("unknown field"));
        }
    }
    return {};
}

// Every element is read to the end, so that a malformed text or a repeated key further on is
// still found; controls are made only until one is refused.
void JsonPack::readControls(JsonStreamReader& reader, const Keep& keep) {
    const qint64 most = mostControls(limits.setBytes);
    reader.openArray();
    qint64 index = 0;
    while (const std::optional<JsonStreamReader::Piece> piece = reader.nextElement()) {
        const QString place = QStringLiteral("controls[%1]").arg(index++);
        if (!repeated)
            repeated = DuplicateKeyFinder::find(piece->bytes, place);
        ++count;
        if (!repeated && !controlFault && count <= most)
            packElement(*piece, place, keep);
    }
}

void JsonPack::packElement(const JsonStreamReader::Piece& piece, const QString& place,
                           const Keep& keep) {
    if (!piece.value.isObject()) {
        controlFault = failure(place, QStringLiteral("expected an object"));
        return;
    }
    ControlRecord record;
    if (auto result =
            packControl(piece.value.toObject(), codePage, place, limits.textBytes, record);
        !result.ok) {
        controlFault = result;
        return;
    }
    // Counted as the records are made, so a set over the limit is refused before it is written.
    setBytes += ScreenSetWriter::recordBytes(record);
    if (setBytes > limits.setBytes) {
        controlFault = setTooLarge(place, limits.setBytes);
        return;
    }
    keep(record);
}

} // namespace ovra
