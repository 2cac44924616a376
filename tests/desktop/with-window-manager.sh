#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X display with a window manager, as on a desktop: windows get title bars
# and frames, and Qt talks to a real X server. The display is a new one of its own (with-display.sh), so
# these commands may run side by side. Exits 77, CTest's skip code, where Xvfb or the window manager is
# not installed (.ci/deps installs both).
set -u
for tool in openbox xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

exec sh "$(dirname "$0")/with-display.sh" sh -c '
    log=$XDG_RUNTIME_DIR/openbox.log
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
    # Windows mapped before the manager runs would get no frame.
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$wm" 2>/dev/null; then
            echo "the window manager did not start:"
            cat "$log"
            kill "$wm" 2>/dev/null
            exit 1
        fi
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb "$@"
    status=$?
    kill "$wm" 2>/dev/null
    exit "$status"
' sh "$@"
