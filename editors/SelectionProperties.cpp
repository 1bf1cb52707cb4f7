#include "SelectionProperties.h"

#include "KindRegistry.h"
#include "PositionLockFields.h"
#include "ScreenSetDocument.h"

#include <algorithm>

namespace ovra::SelectionProperties {

PropertyRows commonRows() {
    using E = PropertyRow::Editor;
    const auto position = [](const char* caption, PropertyRow::RectPart part) {
        return PropertyRow{ControlFields::rect,
                           PositionLockFields::tr(caption),
                           E::Position,
                           {},
                           QStringLiteral("rect.%1").arg(part),
                           part};
    };
    return {
        position(QT_TRANSLATE_NOOP("ovra::PositionLockFields", "左上X坐标:"), PropertyRow::Left),
        position(QT_TRANSLATE_NOOP("ovra::PositionLockFields", "左上Y坐标:"), PropertyRow::Top),
        position(QT_TRANSLATE_NOOP("ovra::PositionLockFields", "宽度:"), PropertyRow::Width),
        position(QT_TRANSLATE_NOOP("ovra::PositionLockFields", "高度:"), PropertyRow::Height),
        {ControlFields::locked, PositionLockFields::tr("锁定控件"), E::Flag},
    };
}

namespace {

const KindEntry* kindOf(const ScreenSetDocument& document, ControlId id) {
    const ControlRecord* record = document.find(id);
    return record ? KindRegistry::forKind(record->kind) : nullptr;
}

bool hasRow(const PropertyRows& rows, const QString& key) {
    return std::any_of(rows.begin(), rows.end(),
                       [&key](const PropertyRow& row) { return row.sharedKey() == key; });
}

} // namespace

PropertyRows sharedRows(const ScreenSetDocument& document, const std::vector<ControlId>& ids) {
    if (ids.empty())
        return {};
    std::vector<const KindEntry*> kinds;
    for (ControlId id : ids) {
        const KindEntry* kind = kindOf(document, id);
        if (!kind)
            return {};
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    }
    PropertyRows shared = kinds.front()->properties();
    for (std::size_t i = 1; i < kinds.size(); ++i) {
        const PropertyRows rows = kinds[i]->properties();
        std::erase_if(shared,
                      [&rows](const PropertyRow& row) { return !hasRow(rows, row.sharedKey()); });
    }
    for (PropertyRow& row : commonRows())
        shared.push_back(std::move(row));
    return shared;
}

ControlFields::Value valueOf(const ControlRecord& record, const PropertyRow& row) {
    if (row.editor != PropertyRow::Editor::Position)
        return ControlFields::get(record, row.field);
    const Rect& rect = record.rect;
    switch (row.part) {
    case PropertyRow::Left:
        return rect.left;
    case PropertyRow::Top:
        return rect.top;
    case PropertyRow::Width:
        return clampToInt32(rect.width());
    case PropertyRow::Height:
        return clampToInt32(rect.height());
    }
    return qint32(0);
}

void setValue(ControlRecord& record, const PropertyRow& row, const ControlFields::Value& value) {
    if (row.editor != PropertyRow::Editor::Position) {
        ControlFields::set(record, row.field, value);
        return;
    }
    const qint32 number = std::get<qint32>(value);
    const Rect& rect = record.rect;
    qint32 left = rect.left, top = rect.top;
    qint64 width = rect.width(), height = rect.height();
    switch (row.part) {
    case PropertyRow::Left:
        left = number;
        break;
    case PropertyRow::Top:
        top = number;
        break;
    case PropertyRow::Width:
        width = number;
        break;
    case PropertyRow::Height:
        height = number;
        break;
    }
    record.rect = Rect::fromSize(left, top, width, height);
}

std::optional<ControlFields::Value> commonValue(const ScreenSetDocument& document,
                                                const std::vector<ControlId>& ids,
                                                const PropertyRow& row) {
    std::optional<ControlFields::Value> common;
    for (ControlId id : ids) {
        const ControlRecord* record = document.find(id);
        if (!record)
            continue;
        ControlFields::Value value = valueOf(*record, row);
        if (common && *common != value)
            return std::nullopt;
        common = std::move(value);
    }
    return common;
}

} // namespace ovra::SelectionProperties
