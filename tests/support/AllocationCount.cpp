#include "AllocationCount.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace ovra::test {

namespace {
// operator new has no other way to find the counter; one per thread, nested ones stack.
thread_local AllocationCount* active = nullptr;

void* allocate(std::size_t size, std::size_t alignment = 0) {
    if (active)
        active->record(size);
    const std::size_t rounded = alignment ? (size + alignment - 1) / alignment * alignment : size;
    void* memory = alignment ? std::aligned_alloc(alignment, std::max(rounded, alignment))
                             : std::malloc(std::max<std::size_t>(size, 1));
    return memory;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* memory = allocate(size, alignment))
        return memory;
    throw std::bad_alloc();
}
} // namespace

AllocationCount::AllocationCount() : outer(active) {
    active = this;
}

AllocationCount::~AllocationCount() {
    active = outer;
}

void AllocationCount::record(std::size_t size) {
    total += size;
    biggest = std::max(biggest, size);
    ++calls;
    if (outer)
        outer->record(size);
}

} // namespace ovra::test

using ovra::test::allocate;
using ovra::test::allocateOrThrow;

// Every form is replaced, so that no memory from malloc reaches the library's own delete.
void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, std::size_t(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
