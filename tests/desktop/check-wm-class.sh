#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program and checks that the desktop entry's StartupWMClass is the class its window really
# carries, so a desktop can tie the running window to the entry. Run it on an X display with a window
# manager (with-window-manager.sh); exits 77, CTest's skip code, where xdotool is not installed.
# Usage: check-wm-class.sh DESKTOP-FILE PROGRAM
set -u
desktop=$1
program=$2
if ! command -v xdotool >/dev/null 2>&1; then
    echo "SKIP: xdotool is not installed"
    exit 77
fi

expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
if [ -z "$expected" ]; then
    echo "FAIL: $desktop names no StartupWMClass"
    exit 1
fi

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tolvane' | head -n 1)
if [ -z "$window" ]; then
    echo "FAIL: the program showed no window"
    exit 1
fi
# WM_CLASS(STRING) = "instance", "class"
actual=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
if [ "$actual" != "$expected" ]; then
    echo "FAIL: the window's class is '$actual', the desktop entry says '$expected'"
    exit 1
fi
echo "PASS: the window's class is '$actual', as the desktop entry says"
