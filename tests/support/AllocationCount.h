#pragma once

#include <cstddef>

namespace ovra::test {

// Counts what operator new hands out on this thread while the object lives, so that a test
// can bound the memory a decoder asks for instead of the time it takes. Only binaries that
// compile AllocationCount.cpp, which replaces the global operator new and delete, count.
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    std::size_t bytes() const { return total; }
    std::size_t largest() const { return biggest; }
    std::size_t count() const { return calls; }

    void record(std::size_t size);

private:
    AllocationCount* outer;
    std::size_t total = 0;
    std::size_t biggest = 0;
    std::size_t calls = 0;
};

} // namespace ovra::test
