#!/usr/bin/env bash
# Fails when the English translation misses a text of the sources: lupdate is run on a copy of
# translations/ovra3screen_en.ts, which must then hold no unfinished and no vanished entry.
#   scripts/check-translations.sh [LUPDATE]
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${1:-/usr/lib/qt6/bin/lupdate}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp translations/ovra3screen_en.ts "$work/en.ts"
"$lupdate" -locations none -source-language zh_CN -target-language en \
  app editors kinds surface widgets -ts "$work/en.ts" >"$work/lupdate.log" 2>&1 ||
  { cat "$work/lupdate.log"; exit 1; }
unfinished=$(grep -c 'type="unfinished"' "$work/en.ts" || true)
vanished=$(grep -c 'type="vanished"\|type="obsolete"' "$work/en.ts" || true)
if [ "$unfinished" != 0 ] || [ "$vanished" != 0 ]; then
  echo "translations/ovra3screen_en.ts: $unfinished unfinished, $vanished vanished entries."
  echo "Run scripts/update-translations.sh and translate what it marks unfinished:"
  grep -B2 'type="unfinished"' "$work/en.ts" | grep '<source>' || true
  exit 1
fi
echo "English translation complete: $(grep -c '<message>' "$work/en.ts") texts."
