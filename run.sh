#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts Ovra3Screen.
# Until the designer window lands, this runs the command-line tool on the given screen set.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
echo "The designer window is not built yet; showing the screen set with ovra3screen-tool." >&2
if [ $# -eq 0 ]; then
  exec "$build/app/ovra3screen-tool" --help
fi
exec "$build/app/ovra3screen-tool" dump "$1"
