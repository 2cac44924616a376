#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine with the Qt settings of the Linux environment. Wine hands a Windows
# program the Linux environment but for a few variables it keeps back on purpose, among them all QT_...
# variables (a Linux Qt's settings would mislead a Windows Qt). The tests set theirs on purpose (the
# offscreen platform, a scale factor, a font folder), so this passes them on through Wine's command
# interpreter, which sets them and starts the program: its exit status and output are the program's.
# The prefix is TOLVANE_WINEPREFIX where a test names one of its own, else TOLVANE_DEFAULT_WINEPREFIX.
# Usage: WineRun.sh WINE PROGRAM [ARGUMENT...]
set -eu
export WINEPREFIX="${TOLVANE_WINEPREFIX:-$TOLVANE_DEFAULT_WINEPREFIX}"
# No Mono or Gecko (Wine would offer to download them), and no Linux menu entries for Windows shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=$1
program=$(printf '%s' "$2" | sed 's|/|\\|g')
shift 2
line=
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    value=$(printenv "$name")
    case $value in
    *[\&\|\<\>^%\"]*)
        echo "WineRun.sh: $name holds a character the command interpreter would take as its own: $value" >&2
        exit 2
        ;;
    esac
    line="${line}set $name=$value&& "
done
# Wine hands the line to the interpreter with each quote escaped as \", which it does not undo: so the
# line holds no quotes, and the program and its arguments hold nothing the interpreter would split.
for word in "$program" "$@"; do
    case $word in
    *[[:space:]\&\|\<\>^%\"]*)
        echo "WineRun.sh: '$word' holds a space or a character the command interpreter takes as its own" >&2
        exit 2
        ;;
    esac
done
line="${line}Z:$program"
for argument in "$@"; do
    line="$line $argument"
done
exec "$wine" cmd /c "$line"
