#pragma once

#include "CodePage.h"
#include "ScreenSetFile.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

// Loads the set at `path` once per iteration; freeing it is not part of loading it.
inline void timeLoads(benchmark::State& state, const QString& path) {
    const ovra::CodePage codePage("windows-1252");
    for (auto _ : state) {
        auto data = std::make_unique<ovra::ScreenSetData>();
        ovra::ScreenSetFile::load(path, codePage, *data);
        benchmark::DoNotOptimize(data->records.data());
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}

} // namespace bench
