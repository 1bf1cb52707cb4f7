#!/usr/bin/env bash
# Brings translations/ovra3screen_en.ts up to date with the sources. New texts come in marked
# unfinished: translate them with Qt Linguist (linguist-qt6) or in the file itself.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
"$lupdate" -locations none -no-obsolete -source-language zh_CN -target-language en \
  app editors kinds surface widgets -ts translations/ovra3screen_en.ts
