#pragma once

#include "ControlRecord.h"

#include <memory>

namespace ovra {

class RecordBlock;

// Gives a record back to where it was made: its block when it has one, the heap otherwise.
struct RecordRelease {
    RecordBlock* block = nullptr;
    void operator()(ControlRecord* record) const noexcept;
};

// Owns one control's record, wherever it lives. A record is replaced by assigning another
// RecordPtr, never through reset(pointer), which would keep the old record's way back.
using RecordPtr = std::unique_ptr<ControlRecord, RecordRelease>;

// A record of its own on the heap.
RecordPtr makeRecord(ControlRecord value = ControlRecord());

} // namespace ovra
