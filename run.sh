#!/usr/bin/env bash
# Installs what is missing, makes a release build (the release preset of CMakePresets.json)
# and starts the Ovra3Screen designer.
# Usage: ./run.sh [SCREEN-SET] [--no-splash] [--codepage NAME] [--lang zh|en]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
exec build-release/app/ovra3screen "$@"
