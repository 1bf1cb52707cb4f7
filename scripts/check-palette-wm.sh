#!/usr/bin/env bash
# Checks under a real window manager (Xvfb + openbox) that the control palette stays above
# the maximised main window after clicks on the design surface. Not part of ctest: it needs
# xvfb, openbox, xdotool and x11-utils (apt-get install xvfb openbox xdotool x11-utils).
#   scripts/check-palette-wm.sh [path/to/ovra3screen]   (default: build-asan/app/ovra3screen)
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build-asan/app/ovra3screen}
display=:${PALETTE_CHECK_DISPLAY:-57}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1400x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
# Settings and recovery copies of this run stay in the temporary folder.
HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb \
  ASAN_OPTIONS=detect_leaks=0 "$app" --no-splash >"$work/app.log" 2>&1 &
pids+=($!)

find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true; }
palette="" frame=""
for _ in $(seq 300); do
  palette=$(find_window 'Ovra3控制栏')
  frame=$(find_window ' - Ovra3Screen$')
  [ -n "$palette" ] && [ -n "$frame" ] && break
  sleep 0.2
done
if [ -z "$palette" ] || [ -z "$frame" ]; then
  echo "FAIL: windows not found (palette='$palette' frame='$frame')"
  cat "$work/app.log"
  exit 1
fi
printf 'frame 0x%x, palette 0x%x\n' "$frame" "$palette"
xprop -id "$palette" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE _MOTIF_WM_HINTS | sed 's/^/palette: /'
xprop -id "$frame" _NET_WM_STATE | sed 's/^/frame: /'

# Bottom to top; the palette must come after the frame.
above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g')
  local f p
  f=$(grep -n -i -x "$(printf '0x%x' "$frame")" <<<"$order" | cut -d: -f1)
  p=$(grep -n -i -x "$(printf '0x%x' "$palette")" <<<"$order" | cut -d: -f1)
  [ -n "$f" ] && [ -n "$p" ] && [ "$p" -gt "$f" ]
}

eval "$(xdotool getwindowgeometry --shell "$frame")"
failures=0
for round in 1 2 3; do
  xdotool mousemove $((X + WIDTH * 3 / 4)) $((Y + HEIGHT * 2 / 3)) click 1
  sleep 0.5
  if above; then
    echo "click $round on the surface: palette above the frame"
  else
    echo "click $round on the surface: palette BELOW the frame"
    failures=$((failures + 1))
  fi
done
xprop -root _NET_CLIENT_LIST_STACKING
[ "$failures" -eq 0 ] && echo "PASS" || { echo "FAIL"; exit 1; }
