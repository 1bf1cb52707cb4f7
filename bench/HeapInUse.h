#pragma once

#include <malloc.h>

#include <cstddef>

namespace bench {

// Bytes of heap in use; zero under an allocator of its own, as with AddressSanitizer.
inline std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // large blocks are mapped apart from the arena
}

} // namespace bench
