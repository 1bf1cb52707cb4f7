#!/usr/bin/env bash
# Builds the benchmarks (the bench preset) and runs one: scripts/bench.sh TARGET [benchmark args]
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/bench.sh TARGET [args]}
shift
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target "$target"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec "build-bench/bench/$target" "$@"
