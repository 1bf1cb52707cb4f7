#pragma once

#include "FindingArguments.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace ovra {

enum class FindingSeverity { Error, Warning, Note };

// The languages the findings' messages are kept in; the caller picks the one its user reads.
enum class FindingLanguage { Chinese, English };

// What the checks can find. The numbers are the stable codes shown as OVR001 and on: append
// new ones, never renumber.
enum class FindingCode {
    DroFormatShowsOwnText = 1,
    DroFormatShowsNoNumber,
    NoFunctionChosen,
    OemCodeNotChosen,
    BitmapNameEmpty,
    BitmapMissing,
    BitmapOutsideFolder,
    BitmapNotDecodable,
    BitmapNameCaseDiffers,
    DuplicateHotKey,
    WhollyOffScreen,
    PartlyOffScreen,
    EmptySize,
    HiddenBehindOthers,
    UnknownKind,
    TextNotInCodePage,
    GcodeLinesDoNotFit,
    CaptionClipped,
    SmallTouchTarget,
};

// One thing a set check found about one control.
struct SetFinding {
    FindingCode code;
    qint32 screen = 0;
    // Position of the control in the set's list, counted from 0.
    qsizetype control = 0;
    // Filled into the message's %1, %2, ... in both languages.
    FindingArguments arguments;

    FindingSeverity severity() const;
    // "OVR001" and on.
    QString codeName() const;
    QString message(FindingLanguage language) const;

    friend bool operator==(const SetFinding&, const SetFinding&) = default;
};

// Fills %1, %2, ... in one pass: an argument may itself hold "%1", as DRO formats do.
QString filledInPlaceholders(const QString& pattern, const QStringList& arguments);

// Every code the checks can report, in the order of their numbers.
std::vector<FindingCode> allFindingCodes();

// "error", "warning" or "note", as compilers print them.
QString severityName(FindingSeverity severity);

} // namespace ovra
