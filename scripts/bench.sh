#!/usr/bin/env bash
# Builds the benchmarks and runs one: scripts/bench.sh TARGET [benchmark args]
# BENCH_PRESET=bench-asan runs it under the sanitizers instead, to check that it exits cleanly.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/bench.sh TARGET [args]}
shift
preset=${BENCH_PRESET:-bench}
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j2 --target "$target"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "build-$preset/bench/$target" "$@"
