#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X display of its own: Xvfb picks a free display number itself
# (-displayfd), so any number of these can start at once, beside any other X server, without two of them
# taking the same number; -noreset keeps it from resetting whenever its last client leaves, which would
# turn away a program that connects at that moment. The command also gets a runtime folder of its own (XDG_RUNTIME_DIR), made
# before it starts. Exits 77, CTest's skip code, where Xvfb or xauth is not installed (.ci/deps installs
# both). Usage: with-display.sh COMMAND [ARGUMENT...]
set -u
for tool in Xvfb xauth mcookie; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

home=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-display.XXXXXX") || exit 1
chmod 700 "$home"
server=
finish() {
    [ -z "$server" ] || kill "$server" 2>/dev/null
    [ -z "$server" ] || wait "$server" 2>/dev/null
    rm -rf "$home"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The cookie is made for any display number, as the number is known only once the server runs.
: >"$home/Xauthority"
xauth -f "$home/Xauthority" add "$(uname -n)/unix:0" . "$(mcookie)" 2>/dev/null
cookie=$(xauth -f "$home/Xauthority" list | awk '{ print $3; exit }')
Xvfb -displayfd 3 -noreset -nolisten tcp -auth "$home/Xauthority" -screen 0 1280x1024x24 \
    3>"$home/display" >"$home/server.log" 2>&1 &
server=$!
tries=0
until grep -q '^[0-9][0-9]*$' "$home/display" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 300 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "Xvfb did not start:"
        cat "$home/server.log"
        exit 1
    fi
    sleep 0.1
done
number=$(cat "$home/display")
: >"$home/Xauthority"
xauth -f "$home/Xauthority" add ":$number" . "$cookie"
mkdir -m 700 "$home/runtime"

DISPLAY=:$number XAUTHORITY=$home/Xauthority XDG_RUNTIME_DIR=$home/runtime "$@"
