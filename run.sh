#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the Ovra3Screen designer.
# Usage: ./run.sh [SCREEN-SET] [--no-splash] [--codepage NAME]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
exec "$build/app/ovra3screen" "$@"
