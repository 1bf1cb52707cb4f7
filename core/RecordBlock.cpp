#include "RecordBlock.h"

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A released record's place is poisoned, so that the address sanitizer still catches a use of
// a removed control, as it would if the record had been freed on its own.
#define OVRA_POISON_RECORD(record) ASAN_POISON_MEMORY_REGION(record, sizeof(ControlRecord))
#else
#define OVRA_POISON_RECORD(record) static_cast<void>(record)
#endif

namespace ovra {

namespace {
constexpr std::ptrdiff_t prefetchAhead = 4;
}

RecordPtr makeRecord(ControlRecord value) {
    return RecordPtr(new ControlRecord(std::move(value)));
}

RecordBlock* RecordBlock::open(std::size_t capacity) {
    return new RecordBlock(capacity);
}

RecordBlock::RecordBlock(std::size_t capacity)
    : storage(std::allocator<ControlRecord>().allocate(capacity)), capacity(capacity),
      holds(capacity + 1) {}

RecordBlock::~RecordBlock() {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(storage, capacity * sizeof(ControlRecord));
#endif
    std::allocator<ControlRecord>().deallocate(storage, capacity);
}

void RecordBlock::drop(std::size_t count) {
    holds -= count;
    if (holds == 0)
        delete this;
}

void RecordBlock::close() {
    drop(capacity - used + 1);
}

void RecordBlock::releaseRecord(ControlRecord* record) {
    // A list is freed in order, and its records lie in order in their block: the records a few
    // places on are fetched while this one is taken apart.
    if (record + prefetchAhead < storage + used)
        prefetchRecord(record[prefetchAhead]);
    std::destroy_at(record);
    OVRA_POISON_RECORD(record);
    drop(1);
}

void RecordRelease::operator()(ControlRecord* record) const noexcept {
    if (block)
        block->releaseRecord(record);
    else
        delete record;
}

} // namespace ovra
