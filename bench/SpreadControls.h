#pragma once

#include "ControlKind.h"
#include "ControlList.h"
#include "RecordPtr.h"
#include "ScreenCells.h"

#include <cstdint>

namespace bench {

// A set spread over screens 1 to 15: control i goes to screen 1 + i % 15, into the cells of the
// typical screen over and over, a DRO, label, MDI line, button or LED in turn.
inline ovra::ControlList spreadControls(std::int64_t count) {
    constexpr int screens = 15;
    const qint32 kinds[] = {ovra::ControlKind::Dro, ovra::ControlKind::Label,
                            ovra::ControlKind::MdiLine, ovra::ControlKind::Button,
                            ovra::ControlKind::Led};
    ovra::ControlList records;
    records.reserve(std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i) {
        auto record = ovra::makeRecord();
        record->kind = kinds[(i / screens) % 5];
        record->screenNumber = qint32(1 + i % screens);
        record->rect = screencells::cell((i / screens) % screencells::cellsPerScreen);
        record->buttonName = "Go";
        record->labelText = "Feed";
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace bench
