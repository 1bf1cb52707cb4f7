#include "SetChecker.h"

#include "BitmapCheck.h"
#include "ByteHash.h"
#include "ControlKind.h"
#include "DroFormat.h"
#include "HotKeyClashes.h"
#include "KindFacts.h"
#include "PreviewMeasure.h"
#include "ScreenSetContext.h"
#include "StackingCheck.h"

#include <algorithm>
#include <optional>
#include <span>

namespace ovra {

namespace {

// The smallest capital a reader makes out on an operator panel.
constexpr int legibleGlyphHeight = 6;
// 9 mm at 96 dots per inch.
constexpr double touchMillimetres = 9.0;
constexpr double millimetresPerPixel = 25.4 / 96.0;
// Previews taller than this draw glyphs larger than any screen; measuring them would only cost.
constexpr qint64 measuredHeightLimit = 4096;

void add(std::vector<SetFinding>& into, FindingCode code, const ControlRecord& control,
         qsizetype index, FindingArguments arguments = {}) {
    into.push_back(SetFinding{code, control.screenNumber, index, std::move(arguments)});
}

// `decode` turns the format's bytes into the text the message quotes, in the set's code page.
template <typename Decode>
void checkDroFormat(const ControlRecord& control, qsizetype index, const Decode& decode,
                    std::vector<SetFinding>& into) {
    if (control.kind != ControlKind::Dro)
        return;
    // A format the C formatter never sees is shown as it is written, or as nothing when it is
    // blank; one it sees holds a floating-point conversion, which always prints digits.
    if (DroFormat::isSafe(control.droFormat))
        return;
    const QString format = decode(control.droFormat);
    const bool blank = control.droFormat.trimmed().isEmpty();
    add(into, blank ? FindingCode::DroFormatShowsNoNumber : FindingCode::DroFormatShowsOwnText,
        control, index, {format});
}

void checkFunction(const ControlRecord& control, const ControlKind::Checks& checks, qsizetype index,
                   std::vector<SetFinding>& into) {
    const std::optional<qint32> oemFunction = checks.oemFunction;
    if (!oemFunction)
        return;
    if (control.functionCode == -1)
        add(into, FindingCode::NoFunctionChosen, control, index);
    if (control.oemCode != 0 && control.functionCode != *oemFunction)
        add(into, FindingCode::OemCodeNotChosen, control, index,
            FindingArguments::numbers({control.oemCode}));
}

void checkTouchSize(const ControlRecord& control, const ControlKind::Checks& checks,
                    qsizetype index, std::vector<SetFinding>& into) {
    const Rect& rect = control.rect;
    if (!checks.touchTarget || rect.isEmpty())
        return;
    const double smaller = double(std::min(rect.width(), rect.height())) * millimetresPerPixel;
    if (smaller >= touchMillimetres)
        return;
    add(into, FindingCode::SmallTouchTarget, control, index,
        FindingArguments::touchSize(rect.width(), rect.height()));
}

// The texts each kind shows or hands to the controller, by their field names.
struct TextField {
    const char* name;
    QByteArray ControlRecord::*field;
};

constexpr TextField droTexts[] = {{"droFormat", &ControlRecord::droFormat}};
constexpr TextField buttonTexts[] = {{"buttonName", &ControlRecord::buttonName},
                                     {"scriptText", &ControlRecord::scriptText},
                                     {"bitmapName", &ControlRecord::bitmapName}};
constexpr TextField pictureTexts[] = {{"bitmapName", &ControlRecord::bitmapName}};
constexpr TextField labelTexts[] = {{"labelText", &ControlRecord::labelText}};

std::span<const TextField> textFieldsOf(qint32 kind) {
    switch (kind) {
    case ControlKind::Dro:
        return droTexts;
    case ControlKind::Button:
    case ControlKind::BitmapButton:
        return buttonTexts;
    case ControlKind::BitmapPicture:
        return pictureTexts;
    case ControlKind::Label:
        return labelTexts;
    default:
        return {};
    }
}

// How far ahead the full check asks for a record, and then for the texts it points to: far
// enough that they arrive while the controls before them are checked.
constexpr qsizetype recordsAhead = 8;
constexpr qsizetype textsAhead = 4;

void prefetch([[maybe_unused]] const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#endif
}

void prefetchTexts(const ControlRecord& control) {
    for (const QByteArray* text : {&control.buttonName, &control.scriptText, &control.bitmapName,
                                   &control.labelText, &control.droFormat})
        prefetch(text->constData());
}

// What the controls shown with each control say of it: a hot key they share, a control drawn
// over it. Noted in the order those checks find them, kept by control, and placed among the
// controls' own findings in one pass: no finding is sorted among the others or read out of order.
class ShownTogether {
public:
    explicit ShownTogether(std::size_t controlCount) : byControl(controlCount) {}

    void clash(const HotKeyClashes::Keyed& control, const HotKeyClashes::Keyed& earlier) {
        // Those clashing with the same control come together, and share its texts.
        if (against != earlier) {
            against = earlier;
            clashArguments.push_back(HotKeyClashes::argumentsAgainst(earlier));
        }
        Shown& shown = byControl[std::size_t(control.index)];
        shown.screen = control.screen;
        shown.clash = qint32(clashArguments.size()) - 1;
        ++count;
    }

    void hidden(qsizetype index, qint32 screen, qsizetype cover) {
        Shown& shown = byControl[std::size_t(index)];
        shown.screen = screen;
        shown.cover = cover;
        ++count;
    }

    // `findings` holds the controls' own findings, by control, each control's in the order of
    // their codes. Then all of them come by control, then by code, equal ones as they were
    // found: what a stable sort of them all gives. Placed from the back, so that each moves
    // once, the hot key's and the stacking's where their codes go among the control's own.
    // Once nothing is left to put in, the rest lie where they go.
    void mergeInto(std::vector<SetFinding>& findings) {
        std::size_t read = findings.size();
        findings.resize(findings.size() + count);
        std::size_t write = findings.size();
        for (std::size_t control = byControl.size(); control-- > 0 && write > read;) {
            const Shown& shown = byControl[control];
            const auto index = qsizetype(control);
            const auto moveOwnAfter = [&](FindingCode code) {
                for (; read > 0 && findings[read - 1].control == index &&
                       findings[read - 1].code > code;
                     --read) {
                    findings[--write] = std::move(findings[read - 1]);
                }
            };
            moveOwnAfter(FindingCode::HiddenBehindOthers);
            if (shown.cover >= 0)
                findings[--write] = StackingCheck::finding(index, shown.screen, shown.cover);
            moveOwnAfter(FindingCode::DuplicateHotKey);
            if (shown.clash >= 0)
                findings[--write] = {FindingCode::DuplicateHotKey, shown.screen, index,
                                     clashArguments[std::size_t(shown.clash)]};
            moveOwnAfter(FindingCode{});
        }
    }

private:
    // Small: one for every control.
    struct Shown {
        qint32 screen = 0;
        qint32 clash = -1; // into clashArguments, which holds fewer than the controls
        qsizetype cover = -1;
    };
    std::vector<Shown> byControl;
    std::vector<FindingArguments> clashArguments;
    std::optional<HotKeyClashes::Keyed> against;
    std::size_t count = 0;
};

} // namespace

SetChecker::SetChecker(const ScreenSetContext& context, QSize screenSize, const KindFacts& kinds,
                       const PreviewMeasure* measure)
    : context(context), screenSize(screenSize), kinds(kinds), measure(measure) {}

std::vector<SetFinding> SetChecker::check(ControlView controls) const {
    std::vector<SetFinding> findings;
    // Room for a finding and a half a control: crowded sets have about one, and the findings of
    // the controls shown together are put in among them at the end, which should not move them
    // all to a larger block. Pages never written cost nothing.
    findings.reserve(controls.size() + controls.size() / 2);
    BitmapCheck bitmaps(context, measure);
    HotKeyClashes hotKeys;
    StackingCheck stacking;
    stacking.reserve(controls.size());
    // One pass over the records, which lie scattered on the heap: each is asked for a few
    // controls ahead, and its texts once it has come.
    const auto count = qsizetype(controls.size());
    for (qsizetype index = 0; index < count; ++index) {
        if (index + recordsAhead < count)
            prefetchRecord(controls[std::size_t(index + recordsAhead)]);
        if (index + textsAhead < count)
            prefetchTexts(controls[std::size_t(index + textsAhead)]);
        const ControlRecord& control = controls[std::size_t(index)];
        checkAlone(control, index, bitmaps, findings);
        hotKeys.note(control, index);
        stacking.note(control, index, kinds.checksOf(control.kind).opaque);
    }
    ShownTogether shown(controls.size());
    hotKeys.report(
        [&shown](const HotKeyClashes::Keyed& control, const HotKeyClashes::Keyed& earlier) {
            shown.clash(control, earlier);
        });
    stacking.report([&shown](qsizetype index, qint32 screen, qsizetype cover) {
        shown.hidden(index, screen, cover);
    });
    shown.mergeInto(findings);
    return findings;
}

// The checks run in the order of the codes they find, so that a control's own findings need no
// sorting; the codes a check finds come in order too.
static_assert(FindingCode::DroFormatShowsOwnText < FindingCode::DroFormatShowsNoNumber &&
              FindingCode::DroFormatShowsNoNumber < FindingCode::NoFunctionChosen &&
              FindingCode::NoFunctionChosen < FindingCode::OemCodeNotChosen &&
              FindingCode::OemCodeNotChosen < FindingCode::BitmapNameEmpty &&
              FindingCode::BitmapNameCaseDiffers < FindingCode::DuplicateHotKey &&
              FindingCode::DuplicateHotKey < FindingCode::WhollyOffScreen &&
              FindingCode::EmptySize < FindingCode::HiddenBehindOthers &&
              FindingCode::HiddenBehindOthers < FindingCode::UnknownKind &&
              FindingCode::UnknownKind < FindingCode::TextNotInCodePage &&
              FindingCode::TextNotInCodePage < FindingCode::GcodeLinesDoNotFit &&
              FindingCode::GcodeLinesDoNotFit < FindingCode::CaptionClipped &&
              FindingCode::CaptionClipped < FindingCode::SmallTouchTarget);

void SetChecker::checkAlone(const ControlRecord& control, qsizetype index, BitmapCheck& bitmaps,
                            std::vector<SetFinding>& into) const {
    const ControlKind::Checks& checks = kinds.checksOf(control.kind);
    checkDroFormat(
        control, index, [this](const QByteArray& bytes) { return context.codePage.decode(bytes); },
        into);
    checkFunction(control, checks, index, into);
    bitmaps.check(control, index, into);
    checkPlacement(control, index, into);
    if (!kinds.isKnown(control.kind))
        add(into, FindingCode::UnknownKind, control, index,
            FindingArguments::numbers({control.kind}));
    checkTexts(control, index, into);
    if (measure) {
        checkGcodeLines(control, index, into);
        checkTextWidths(control, index, into);
    }
    checkTouchSize(control, checks, index, into);
}

void SetChecker::checkPlacement(const ControlRecord& control, qsizetype index,
                                std::vector<SetFinding>& into) const {
    const Rect& rect = control.rect;
    if (rect.isEmpty()) {
        add(into, FindingCode::EmptySize, control, index,
            FindingArguments::size(rect.width(), rect.height()));
        return;
    }
    const Rect screen{0, 0, screenSize.width(), screenSize.height()};
    if (screen.contains(rect))
        return;
    const bool apart = rect.right <= screen.left || rect.left >= screen.right ||
                       rect.bottom <= screen.top || rect.top >= screen.bottom;
    add(into, apart ? FindingCode::WhollyOffScreen : FindingCode::PartlyOffScreen, control, index,
        FindingArguments::size(screenSize.width(), screenSize.height()));
}

void SetChecker::checkTexts(const ControlRecord& control, qsizetype index,
                            std::vector<SetFinding>& into) const {
    for (const TextField& text : textFieldsOf(control.kind)) {
        const QByteArray& bytes = control.*text.field;
        if (context.codePage.decodesExactly(bytes))
            continue;
        add(into, FindingCode::TextNotInCodePage, control, index,
            {QString::fromLatin1(text.name), QString::fromLatin1(context.codePage.name())});
    }
}

void SetChecker::checkTextWidths(const ControlRecord& control, qsizetype index,
                                 std::vector<SetFinding>& into) const {
    const Rect& rect = control.rect;
    if (rect.isEmpty() || rect.height() > measuredHeightLimit)
        return;
    if (control.kind != ControlKind::Label && control.kind != ControlKind::Button)
        return;
    const MeasuredText& measured = measuredText(control);
    if (measured.width > rect.width())
        add(into, FindingCode::CaptionClipped, control, index,
            clippedArguments(measured, rect.width()));
}

const FindingArguments& SetChecker::clippedArguments(const MeasuredText& measured,
                                                     qint64 width) const {
    constexpr std::size_t slotCount = 4096;
    if (clippedTexts.empty())
        clippedTexts.resize(slotCount);
    const std::size_t seed = std::size_t(measured.height) * 0x9E3779B9u + std::size_t(width);
    ClippedText& held = clippedTexts[byteHash(measured.bytes, seed) % slotCount];
    if (held.width != width || held.height != measured.height || held.bytes != measured.bytes) {
        held.height = measured.height;
        held.width = width;
        held.bytes = measured.bytes;
        held.arguments = {measured.text, numberText(measured.width), numberText(width)};
    }
    return held.arguments;
}

const SetChecker::MeasuredText& SetChecker::measuredText(const ControlRecord& control) const {
    constexpr std::size_t slotCount = 4096;
    const bool label = control.kind == ControlKind::Label;
    const QByteArray& bytes = label ? control.labelText : control.buttonName;
    // A button's caption is kept at height 0, which no measured label has.
    const int height = label ? int(control.rect.height()) : 0;
    if (measuredTexts.empty())
        measuredTexts.resize(slotCount);
    MeasuredText& held = measuredTexts[byteHash(bytes, std::size_t(height)) % slotCount];
    if (held.width < 0 || held.height != height || held.bytes != bytes) {
        held.height = height;
        held.bytes = bytes;
        held.text = context.codePage.decode(bytes);
        held.width = label ? measure->labelTextWidth(held.text, height)
                           : measure->buttonCaptionWidth(held.text);
    }
    return held;
}

QString SetChecker::numberText(qint64 value) const {
    constexpr qint64 tabled = 4096;
    if (value < 0 || value >= tabled)
        return QString::number(value);
    if (numberTexts.empty())
        numberTexts.resize(std::size_t(tabled));
    QString& text = numberTexts[std::size_t(value)];
    if (text.isNull())
        text = QString::number(value);
    return text;
}

int SetChecker::legibleGcodeLineHeight() const {
    if (legibleLineHeight)
        return *legibleLineHeight;
    int lineHeight = 1;
    while (lineHeight < legibleGlyphHeight * 4 &&
           measure->gcodeGlyphHeight(lineHeight) < legibleGlyphHeight)
        ++lineHeight;
    legibleLineHeight = lineHeight;
    return lineHeight;
}

void SetChecker::checkGcodeLines(const ControlRecord& control, qsizetype index,
                                 std::vector<SetFinding>& into) const {
    if (control.kind != ControlKind::GcodeList || control.rect.isEmpty())
        return;
    // Zero stands for the ten lines a new list shows.
    const qint64 lines = control.oemCode == 0 ? 10 : control.oemCode;
    const qint64 height = control.rect.height();
    const qint64 fitting = height / legibleGcodeLineHeight();
    if (lines >= 0 && lines <= fitting)
        return;
    add(into, FindingCode::GcodeLinesDoNotFit, control, index,
        FindingArguments::numbers({lines, height, fitting}));
}

} // namespace ovra
