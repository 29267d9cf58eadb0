#!/bin/sh
# Starts the game itself in a virtual display and, pressing as a player would, gets from the title to a made move on
# the first level: the start button, the goal notice's button, then the swipe that the tutorial shows.
# Usage: WindowJourney.sh GAME WORK_FOLDER
set -u
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

Xvfb -displayfd 1 -screen 0 800x1100x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
    [ -n "${player:-}" ] && kill "$player" 2>/dev/null
    kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY

"$game" --debug --data-dir "$work/data" --size 540x960 >"$work/game.log" 2>&1 &
player=$!
window=$(xdotool search --sync --onlyvisible --name Velloran | head -n 1)
[ -n "$window" ] || { echo "the game opened no window"; exit 1; }

press() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
waitfor() {
    for _ in $(seq 200); do grep -q "$1" "$work/game.log" && return 0; sleep 0.1; done
    echo "never logged: $1"; tail -n 20 "$work/game.log"; exit 1
}

waitfor "Activate the Subscene - intro"
sleep 3
press 270 798
waitfor "SET STATE: BRIEFING"
sleep 2
press 270 520
waitfor "SET STATE: SWITCHING"
sleep 1
before=$(grep -c "SET STATE: MATCHING" "$work/game.log")
# The tutorial's piece in column 6, row 4 goes one cell down.
xdotool mousemove --window "$window" 312 421 mousedown 1
sleep 0.1
xdotool mousemove --window "$window" 312 450
sleep 0.05
xdotool mousemove --window "$window" 312 476
sleep 0.1
xdotool mouseup 1
sleep 2
after=$(grep -c "SET STATE: MATCHING" "$work/game.log")
[ "$after" -gt "$before" ] || { echo "the swipe made no move"; tail -n 30 "$work/game.log"; exit 1; }
echo "a move was made on level 1"
