#include "KindMimeData.h"

#include <QMimeData>

namespace ovra::KindMimeData {

std::unique_ptr<QMimeData> forKind(qint32 kind) {
    auto data = std::make_unique<QMimeData>();
    data->setData(type(), QByteArray::number(kind));
    return data;
}

std::optional<qint32> kindOf(const QMimeData& data) {
    if (!data.hasFormat(type()))
        return std::nullopt;
    bool ok = false;
    const qint32 kind = data.data(type()).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return kind;
}

} // namespace ovra::KindMimeData
