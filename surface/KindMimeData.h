#pragma once

#include <QString>

#include <memory>
#include <optional>

class QMimeData;

// What a palette button hands the surface when it is dragged there: the record kind to place,
// under a type of our own so that no other program's drag is taken for one.
namespace ovra::KindMimeData {

inline QString type() {
    return QStringLiteral("application/x-ovra3screen-kind");
}

std::unique_ptr<QMimeData> forKind(qint32 kind);
// The kind carried, or none when the data is not ours or not a number.
std::optional<qint32> kindOf(const QMimeData& data);

} // namespace ovra::KindMimeData
