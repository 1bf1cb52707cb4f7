#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs one: scripts/bench.sh TARGET [benchmark args]
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/bench.sh TARGET [args]}
shift
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRA_BUILD_BENCH=ON \
  -DOVRA_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target "$target"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec "build-bench/bench/$target" "$@"
