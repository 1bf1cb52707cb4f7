#include "DiffReport.h"

#include "CodePage.h"
#include "ControlKind.h"
#include "ScreenSetJson.h"
#include "ScreenSetJsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace ovra {

namespace {

// As dump escapes: quotes, backslashes and control characters, C1 ones included.
QString quoted(const QString& text) {
    QString out(QLatin1Char('"'));
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// The report is written into one buffer a piece at a time: a large diff lists thousands of
// controls, and a text made for each piece would cost an allocation.
void appendNumber(QByteArray& out, qint64 value) {
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    out.append(digits, written.ptr - digits);
}

// A text as dump quotes it, in UTF-8. ASCII reads the same in every page a set can be in, so
// most texts go out as their own bytes.
void appendText(QByteArray& out, const QByteArray& bytes, const CodePage& codePage) {
    const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain)
        out.append('"').append(bytes).append('"');
    else if (const std::optional<QString> text = codePage.decodeExactly(bytes))
        out.append(quoted(*text).toUtf8());
    else
        out.append("{\"bytes\": \"").append(bytes.toHex()).append("\"}");
}

QJsonValue textJson(const QByteArray& bytes, const CodePage& codePage) {
    if (const std::optional<QString> text = codePage.decodeExactly(bytes))
        return *text;
    return QJsonObject{{QStringLiteral("bytes"), QString::fromLatin1(bytes.toHex())}};
}

void appendRect(QByteArray& out, const Rect& rect) {
    out.append('[');
    appendNumber(out, rect.left);
    out.append(", ");
    appendNumber(out, rect.top);
    out.append(", ");
    appendNumber(out, rect.right);
    out.append(", ");
    appendNumber(out, rect.bottom);
    out.append(']');
}

QJsonArray rectJson(const Rect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void appendValue(QByteArray& out, const ControlFields::Value& value, int field,
                 const CodePage& codePage) {
    if (const auto* rect = std::get_if<Rect>(&value))
        appendRect(out, *rect);
    else if (const auto* bytes = std::get_if<QByteArray>(&value))
        appendText(out, *bytes, codePage);
    else if (field == ControlFields::locked)
        out.append(std::get<qint32>(value) ? "true" : "false");
    else
        appendNumber(out, std::get<qint32>(value));
}

QJsonValue valueJson(const ControlFields::Value& value, int field, const CodePage& codePage) {
    if (const auto* rect = std::get_if<Rect>(&value))
        return rectJson(*rect);
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return textJson(*bytes, codePage);
    const qint32 number = std::get<qint32>(value);
    if (field == ControlFields::locked)
        return number != 0;
    return number;
}

QString screenHeading(qint32 screen) {
    return screen == 0 ? QStringLiteral("screen 0 (persistent controls)")
                       : QStringLiteral("screen %1").arg(screen);
}

QString plural(qsizetype count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

QString DiffReport::kindName(qint32 kind) {
    switch (kind) {
    case ControlKind::Dro:
        return QStringLiteral("DRO");
    case ControlKind::BitmapPicture:
        return QStringLiteral("bitmap");
    case ControlKind::Button:
        return QStringLiteral("button");
    case ControlKind::Joystick:
        return QStringLiteral("joystick");
    case ControlKind::Led:
        return QStringLiteral("LED");
    case ControlKind::Label:
        return QStringLiteral("label");
    case ControlKind::BitmapButton:
        return QStringLiteral("bitmap button");
    case ControlKind::MdiLine:
        return QStringLiteral("MDI line");
    case ControlKind::GcodeList:
        return QStringLiteral("G-code list");
    case ControlKind::Toolpath:
        return QStringLiteral("toolpath");
    default:
        return QStringLiteral("kind %1").arg(kind);
    }
}

const ControlRecord& DiffReport::oldRecord(const SetDiff::Control& control) const {
    return *before.data.records[std::size_t(control.before)];
}

const ControlRecord& DiffReport::newRecord(const SetDiff::Control& control) const {
    return *after.data.records[std::size_t(control.after)];
}

// The new record where there is one; a removed control shows as it was.
const ControlRecord& DiffReport::shownRecord(const SetDiff::Control& control) const {
    return control.after >= 0 ? newRecord(control) : oldRecord(control);
}

// What tells a control from its neighbours, after a space: a caption, else the function it
// shows or runs; nothing when it has neither.
void DiffReport::appendCaption(QByteArray& out, const ControlRecord& record,
                               const CodePage& codePage) const {
    switch (record.kind) {
    case ControlKind::Button:
    case ControlKind::BitmapButton:
        appendText(out.append(' '), record.buttonName, codePage);
        break;
    case ControlKind::Label:
        appendText(out.append(' '), record.labelText, codePage);
        break;
    case ControlKind::BitmapPicture:
        appendText(out.append(' '), record.bitmapName, codePage);
        break;
    default:
        if (record.functionCode != -1)
            appendNumber(out.append(" function "), record.functionCode);
    }
}

std::vector<const SetDiff::Control*> DiffReport::byScreen() const {
    std::vector<const SetDiff::Control*> controls;
    for (const SetDiff::Control& control : diff.controls)
        controls.push_back(&control);
    std::stable_sort(controls.begin(), controls.end(), [this](const auto* a, const auto* b) {
        return shownRecord(*a).screenNumber < shownRecord(*b).screenNumber;
    });
    return controls;
}

void DiffReport::appendField(QByteArray& out, const SetDiff::FieldChange& change) const {
    out.append("      ").append(SetDiff::fieldName(change.field).toUtf8()).append(": ");
    appendValue(out, change.before, change.field, before.codePage);
    out.append(" -> ");
    appendValue(out, change.after, change.field, after.codePage);
    out.append('\n');
}

void DiffReport::appendControl(QByteArray& out, const SetDiff::Control& control) const {
    const ControlRecord& record = shownRecord(control);
    const bool removed = control.change == SetDiff::Control::Change::Removed;
    const QByteArray kind = kindName(record.kind).toUtf8();
    const CodePage& codePage = removed ? before.codePage : after.codePage;
    if (control.change != SetDiff::Control::Change::Kept) {
        out.append("  ").append(removed ? '-' : '+').append(' ').append(kind).append(" #");
        appendNumber(out, removed ? control.before : control.after);
        appendCaption(out, record, codePage);
        appendRect(out.append(' '), record.rect);
        out.append('\n');
        return;
    }
    out.append("  ~ ").append(kind).append(" #");
    appendNumber(out, control.before);
    appendNumber(out.append(" -> #"), control.after);
    appendCaption(out, record, codePage);
    out.append(": ");
    const char* separator = "";
    for (const auto& [shown, what] :
         {std::pair{control.moved, "moved"}, std::pair{control.resized, "resized"},
          std::pair{control.edited(), "changed"}, std::pair{control.restacked, "restacked"}}) {
        if (shown)
            out.append(std::exchange(separator, ", ")).append(what);
    }
    out.append('\n');
    for (const SetDiff::FieldChange& change : control.fields)
        appendField(out, change);
}

QByteArray DiffReport::summary() const {
    if (diff.same())
        return "summary: no differences\n";
    const SetDiff::Counts counts = diff.counts();
    return QStringLiteral("summary: %1 added, %2 removed, %3 moved, %4 resized, %5 changed, "
                          "%6 restacked, %7\n")
        .arg(counts.added)
        .arg(counts.removed)
        .arg(counts.moved)
        .arg(counts.resized)
        .arg(counts.changed)
        .arg(counts.restacked)
        .arg(plural(counts.colours, "colour changed", "colours changed"))
        .toUtf8();
}

QByteArray DiffReport::text() const {
    QByteArray text = "--- " + before.name.toUtf8() + "\n+++ " + after.name.toUtf8() + '\n';
    if (!diff.colours.empty())
        text += "colours\n";
    for (const SetDiff::ColourChange& colour : diff.colours) {
        text +=
            QStringLiteral("  ~ %1: %2 -> %3\n")
                .arg(ScreenColours::name(colour.index), ScreenSetJson::colourText(colour.before),
                     ScreenSetJson::colourText(colour.after))
                .toUtf8();
    }
    std::optional<qint32> screen;
    for (const SetDiff::Control* control : byScreen()) {
        const qint32 shown = shownRecord(*control).screenNumber;
        if (screen != shown)
            text += screenHeading(shown).toUtf8() + '\n';
        screen = shown;
        appendControl(text, *control);
    }
    return text + summary();
}

QJsonObject DiffReport::controlJson(const SetDiff::Control& control) const {
    const ControlRecord& record = shownRecord(control);
    static constexpr const char* changeNames[] = {"added", "removed", "kept"};
    QJsonObject object{
        {QStringLiteral("change"), QLatin1String(changeNames[int(control.change)])},
        {QStringLiteral("screen"), record.screenNumber},
        {QStringLiteral("kind"), record.kind},
        {QStringLiteral("old"), control.before >= 0 ? QJsonValue(control.before) : QJsonValue()},
        {QStringLiteral("new"), control.after >= 0 ? QJsonValue(control.after) : QJsonValue()},
        {QStringLiteral("rect"), rectJson(record.rect)},
    };
    if (control.change != SetDiff::Control::Change::Kept)
        return object;
    object.insert(QStringLiteral("moved"), control.moved);
    object.insert(QStringLiteral("resized"), control.resized);
    object.insert(QStringLiteral("changed"), control.edited());
    object.insert(QStringLiteral("restacked"), control.restacked);
    QJsonArray fields;
    for (const SetDiff::FieldChange& change : control.fields) {
        fields.append(QJsonObject{
            {QStringLiteral("field"), SetDiff::fieldName(change.field)},
            {QStringLiteral("old"), valueJson(change.before, change.field, before.codePage)},
            {QStringLiteral("new"), valueJson(change.after, change.field, after.codePage)},
        });
    }
    object.insert(QStringLiteral("fields"), fields);
    return object;
}

QByteArray DiffReport::json() const {
    QJsonArray colours;
    for (const SetDiff::ColourChange& colour : diff.colours) {
        colours.append(QJsonObject{
            {QStringLiteral("name"), ScreenColours::name(colour.index)},
            {QStringLiteral("old"), ScreenSetJson::colourText(colour.before)},
            {QStringLiteral("new"), ScreenSetJson::colourText(colour.after)},
        });
    }
    QJsonArray controls;
    for (const SetDiff::Control* control : byScreen())
        controls.append(controlJson(*control));
    const SetDiff::Counts counts = diff.counts();
    const QJsonObject summary{
        {QStringLiteral("added"), counts.added},
        {QStringLiteral("removed"), counts.removed},
        {QStringLiteral("moved"), counts.moved},
        {QStringLiteral("resized"), counts.resized},
        {QStringLiteral("changed"), counts.changed},
        {QStringLiteral("restacked"), counts.restacked},
        {QStringLiteral("colours"), counts.colours},
    };
    const auto side = [](const Side& of) {
        return QJsonObject{{QStringLiteral("file"), of.name},
                           {QStringLiteral("codepage"), QString::fromLatin1(of.codePage.name())}};
    };
    const QJsonObject root{
        {QStringLiteral("old"), side(before)}, {QStringLiteral("new"), side(after)},
        {QStringLiteral("same"), diff.same()}, {QStringLiteral("summary"), summary},
        {QStringLiteral("colours"), colours},  {QStringLiteral("controls"), controls},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace ovra
