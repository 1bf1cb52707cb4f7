#pragma once

#include "SetDiff.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace ovra {

class CodePage;

// What diff prints of a SetDiff: for people, the differences screen by screen with each
// changed field's old and new value and a summary line; for programs, the same as JSON.
// Controls are named by their kind, their place in the file (counted from 0, as dump counts
// them) and their caption where the kind has one.
class DiffReport {
public:
    struct Side {
        QString name;
        const ScreenSetData& data;
        const CodePage& codePage;
    };

    DiffReport(const SetDiff& diff, Side before, Side after)
        : diff(diff), before(before), after(after) {}

    QByteArray text() const;
    QByteArray json() const;
    QByteArray summary() const;

    static QString kindName(qint32 kind);

private:
    const ControlRecord& oldRecord(const SetDiff::Control& control) const;
    const ControlRecord& newRecord(const SetDiff::Control& control) const;
    const ControlRecord& shownRecord(const SetDiff::Control& control) const;
    std::vector<const SetDiff::Control*> byScreen() const;
    void appendControl(QByteArray& out, const SetDiff::Control& control) const;
    void appendField(QByteArray& out, const SetDiff::FieldChange& change) const;
    void appendCaption(QByteArray& out, const ControlRecord& record,
                       const CodePage& codePage) const;
    QJsonObject controlJson(const SetDiff::Control& control) const;

    const SetDiff& diff;
    Side before;
    Side after;
};

} // namespace ovra
