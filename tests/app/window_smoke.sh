#!/usr/bin/env bash
# Plays a few seconds in a real window on a virtual X display, then checks that the run ended as the
# application does: exit 0, the quit hooks wrote the stores, and the last frame can be saved.
set -euo pipefail
zentrik=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The X11 and GL libraries SDL loads keep allocations until exit and carry no frame pointers, so
# leak reports from them cannot be told apart or suppressed; leak checks stay on everywhere else.
export ASAN_OPTIONS=detect_leaks=0
export SDL_AUDIODRIVER=dummy

xvfb-run -a -s "-screen 0 720x1280x24" \
  "$zentrik" --seconds 3 --data-dir "$work/data" --screenshot "$work/window.png" >"$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; echo "window run failed"; exit 1; }

log=$work/data/zentrik.log
grep -q "Window 540x960" "$log" || { cat "$log"; echo "no window was opened"; exit 1; }
grep -q "stopped: the time given with --seconds was up" "$log" || { cat "$log"; echo "did not stop on time"; exit 1; }
[ -s "$work/data/prefs.json" ] || { echo "the quit hooks did not write the preferences"; exit 1; }
head -c 8 "$work/window.png" | od -An -tx1 | grep -q "89 50 4e 47" || { echo "no PNG of the last frame"; exit 1; }

# A landscape window shows the whole portrait game in its middle, and its screenshot is the whole window.
xvfb-run -a -s "-screen 0 1000x600x24" \
  "$zentrik" --window 1000x600 --seconds 0.5 --data-dir "$work/wide" --screenshot "$work/wide.png" >"$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; echo "landscape window run failed"; exit 1; }
grep -q "Window 1000x600 .*the game 338x600 at (331, 0)" "$work/wide/zentrik.log" ||
  { cat "$work/wide/zentrik.log"; echo "the game was not fitted inside the landscape window"; exit 1; }
[ "$(head -c 24 "$work/wide.png" | tail -c 8 | od -An -tx1 | tr -d ' \n')" = "000003e800000258" ] ||
  { echo "the landscape window's screenshot is not 1000x600"; exit 1; }
echo "window smoke run: ok"
