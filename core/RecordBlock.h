#pragma once

#include "RecordPtr.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace ovra {

// Records made together, such as those of one load, placed one after another in a single
// allocation: thousands of records then cost one allocation, not one each.
// Each record is still owned on its own through its RecordPtr; the block goes when its last
// record has gone and the one who filled it has let go.
class RecordBlock {
public:
    // A block for up to `capacity` records, held by the caller until close().
    static RecordBlock* open(std::size_t capacity);

    bool full() const { return used == capacity; }
    // Makes a record in the next free place from `arguments`, as ControlRecord's constructors
    // take them: none for a fresh record. Only while not full. Inline, and made in its place:
    // a load places every record through it.
    template <typename... Arguments> RecordPtr place(Arguments&&... arguments) {
        ControlRecord* record =
            std::construct_at(storage + used, std::forward<Arguments>(arguments)...);
        ++used;
        return RecordPtr(record, RecordRelease{this});
    }
    // The filler lets go: places left unused are given up with it.
    void close();

    RecordBlock(const RecordBlock&) = delete;
    RecordBlock& operator=(const RecordBlock&) = delete;

private:
    friend struct RecordRelease;
    explicit RecordBlock(std::size_t capacity);
    ~RecordBlock();
    void releaseRecord(ControlRecord* record);
    void drop(std::size_t count);

    ControlRecord* storage;
    std::size_t capacity;
    std::size_t used = 0;
    // Every place counts as held until it is released or given up at close(), and the filler
    // holds one more: the block cannot go while it is still being filled. A plain count: sets
    // are read, edited and freed on one thread, and a lock-prefixed count cost a load about a
    // seventh of its time.
    std::size_t holds;
};

} // namespace ovra
