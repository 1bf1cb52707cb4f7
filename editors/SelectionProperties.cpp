#include "SelectionProperties.h"

#include "KindRegistry.h"
#include "PositionLockFields.h"
#include "ScreenSetDocument.h"

#include <algorithm>

namespace ovra::SelectionProperties {

PropertySpecs commonRows() {
    using E = PropertySpec::Editor;
    const auto position = [](const char* caption, PropertySpec::RectPart part) {
        return PropertySpec{ControlFields::rect,
                            PositionLockFields::tr(caption),
                            E::Position,
                            {},
                            QStringLiteral("rect.%1").arg(part),
                            part};
    };
    return {
        position(QT_TRANSLATE_NOOP("ovra::PositionLockFields", "左上X坐标:"), PropertySpec::Left),
        position(QT_TRANSLATE_NOOP("ovra::PositionLockFields", "左上Y坐标:"), PropertySpec::Top),
        position(QT_TRANSLATE_NOOP("ovra::PositionLockFields", "宽度:"), PropertySpec::Width),
        position(QT_TRANSLATE_NOOP("ovra::PositionLockFields", "高度:"), PropertySpec::Height),
        {ControlFields::locked, PositionLockFields::tr("锁定控件"), E::Flag},
    };
}

namespace {

const KindEntry* kindOf(const ScreenSetDocument& document, ControlId id) {
    const ControlRecord* record = document.find(id);
    return record ? KindRegistry::forKind(record->kind) : nullptr;
}

bool hasRow(const PropertySpecs& rows, const QString& key) {
    return std::any_of(rows.begin(), rows.end(),
                       [&key](const PropertySpec& row) { return row.sharedKey() == key; });
}

} // namespace

PropertySpecs sharedRows(const ScreenSetDocument& document, const std::vector<ControlId>& ids) {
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
    PropertySpecs shared = kinds.front()->properties();
    for (std::size_t i = 1; i < kinds.size(); ++i) {
        const PropertySpecs rows = kinds[i]->properties();
        std::erase_if(shared,
                      [&rows](const PropertySpec& row) { return !hasRow(rows, row.sharedKey()); });
    }
    for (PropertySpec& row : commonRows())
        shared.push_back(std::move(row));
    return shared;
}

ControlFields::Value valueOf(const ControlRecord& record, const PropertySpec& row) {
    if (row.editor != PropertySpec::Editor::Position)
        return ControlFields::get(record, row.field);
    const Rect& rect = record.rect;
    switch (row.part) {
    case PropertySpec::Left:
        return rect.left;
    case PropertySpec::Top:
        return rect.top;
    case PropertySpec::Width:
        return clampToInt32(rect.width());
    case PropertySpec::Height:
        return clampToInt32(rect.height());
    }
    return qint32(0);
}

void setValue(ControlRecord& record, const PropertySpec& row, const ControlFields::Value& value) {
    if (row.editor != PropertySpec::Editor::Position) {
        ControlFields::set(record, row.field, value);
        return;
    }
    const qint32 number = std::get<qint32>(value);
    const Rect& rect = record.rect;
    qint32 left = rect.left, top = rect.top;
    qint64 width = rect.width(), height = rect.height();
    switch (row.part) {
    case PropertySpec::Left:
        left = number;
        break;
    case PropertySpec::Top:
        top = number;
        break;
    case PropertySpec::Width:
        width = number;
        break;
    case PropertySpec::Height:
        height = number;
        break;
    }
    record.rect = Rect::fromSize(left, top, width, height);
}

std::optional<ControlFields::Value> commonValue(const ScreenSetDocument& document,
                                                const std::vector<ControlId>& ids,
                                                const PropertySpec& row) {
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
