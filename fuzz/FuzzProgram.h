#pragma once

#include "ProgramText.h"

#include <cstdint>
#include <cstdlib>

namespace ovra::fuzz {

// A broken promise stops the run, so that libFuzzer keeps the input that broke it.
inline void require(bool condition) {
    if (!condition)
        std::abort();
}

// The fuzz input as a program text; false for bytes no program is read from.
inline bool programFrom(const std::uint8_t* data, std::size_t size, ProgramText& program) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    return !ProgramText::fromBytes(bytes, "fuzz.nc", program);
}

} // namespace ovra::fuzz
