#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the puzzle as a person does, on the X display in DISPLAY: starts the program, waits for its main
# window, clicks the transfer buttons with the mouse (one spoonful each way, then one more over) and
# after each click reads the four volume fields back through the clipboard (click in the field, select
# all, copy). Prints the window's caption, then one line per click with the four fields in the order
# baijiu cup (baijiu, red wine), red-wine cup (baijiu, red wine); then closes the window with Alt+F4 and
# waits for the program to end. The program is the rest of the command line.
#
# The places are the main window's own (its form has fixed places): the menu bar above them is about
# 20 pixels high, and each place clicked is the middle of a control at least 21 pixels high.
set -euo pipefail
for tool in xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

"$@" &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

window=
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name '^Tolvane' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || { echo "the program ended before its window showed"; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "no window within a minute"; exit 1; }
echo "caption: $(xdotool getwindowname "$window")"
# Give the window time to lay itself out and take input.
sleep 2
xdotool windowfocus --sync "$window" 2>/dev/null || true

menu=20
click() { # x y, in the form's coordinates
    xdotool mousemove --window "$window" "$1" "$(($2 + menu))" click 1
    sleep 0.3
}
field() { # the field whose top-left corner is at x y
    printf '' | xclip -selection clipboard
    click "$(($1 + 29))" "$(($2 + 10))"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    local text=
    for _ in $(seq 50); do
        text=$(xclip -selection clipboard -o 2>/dev/null || true)
        [ -n "$text" ] && break
        sleep 0.1
    done
    printf '%s' "$text"
}
fields() {
    echo "$1: $(field 91 57) $(field 166 57) | $(field 91 84) $(field 166 84)"
}

fields start
click 121 123 # one spoonful from the baijiu cup into the red-wine cup
fields "baijiu spoon"
click 121 154 # one spoonful from the red-wine cup into the baijiu cup
fields "red-wine spoon"
click 121 123
fields "baijiu spoon"

xdotool key --window "$window" --clearmodifiers alt+F4 2>/dev/null || true
for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program" 2>/dev/null; then
    echo "the program is still running after Alt+F4; ending it"
    kill "$program"
fi
wait "$program" && status=0 || status=$?
echo "ended with status $status"
