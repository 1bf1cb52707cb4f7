#pragma once

namespace ovra {

// Hands the pages the heap holds free back to the system. Opening and checking a large set
// frees most of what it made on the way, in pieces between records that stay; without this the
// process would keep those pages resident until something else reuses them.
void returnFreedMemory();

} // namespace ovra
