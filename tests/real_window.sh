#!/usr/bin/env bash
# Starts the game as a player would, in a real window with real mouse and key events: logs in, resizes the window,
# sees a second game on the same folder refused, and ends the first, which writes the save as it leaves the camp.
# Usage: xvfb-run -a tests/real_window.sh GAME
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy

refusal=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$data" 2>&1) && exit 1
echo "without a display: $refusal"

"$game" --data-dir "$data" --lang en &
playing=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name Deepwick)
xdotool windowmove "$window" 0 0 windowfocus "$window"

# until_logged TEXT ACTION...: repeats the action until the log holds the text.
until_logged() {
    local text=$1
    shift
    for _ in $(seq 240); do
        grep -qF "$text" "$data/deepwick.log" 2>/dev/null && return
        "$@"
        sleep 0.5
    done
    echo "the log never said '$text'" >&2
    exit 1
}
press_on() { xdotool mousemove --window "$window" 970 560 click 1 key Return; }
until_logged "save..." press_on

xdotool windowsize "$window" 1000 700
sleep 1
refusal=$("$game" --data-dir "$data" 2>&1) && exit 1
grep -F "Another running game" <<<"$refusal"

kill -TERM $playing
wait $playing
grep -qF "exit game!!" "$data/deepwick.log"
sed -n '/exit game!!/,$p' "$data/deepwick.log" | grep -qF "save..."
! grep -F "[error]" "$data/deepwick.log"
