#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer as a person uses it, under Wine in a new prefix of its own:
#   1. installs silently for the current user (/S /CurrentUser): the program, the Start-menu entry and the
#      "Apps & features" entry (with its uninstaller) are where Windows keeps them;
#   2. starts the installed tolvane.exe with Qt's Windows platform on a virtual X display, plays three
#      transfers with the mouse and reads the fields back (mix-by-mouse.sh); they must read exactly as the
#      Linux program's, given as the second argument, read the same way; Alt+F4 must end it with status 0;
#   3. uninstalls silently with the command "Apps & features" would run, and checks that nothing of it
#      is left: no file or folder that was not there before the install, no entry, no shortcut;
#   4. does the same for everyone on the machine (/S /AllUsers), into Program Files.
# Usage: installer-check.sh SETUP.EXE LINUX-TOLVANE
set -euo pipefail
setup=$(realpath "$1")
linux_program=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
display=$here/../desktop/with-display.sh

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver64 || command -v wineserver || echo /usr/lib/wine/wineserver64)
root=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-installer.XXXXXX")
export WINEPREFIX=$root/wine WINEDEBUG=-all
# No Mono or Gecko, and no Linux menu entries made from the Windows shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
finish() {
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$root"
}
trap finish EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
drive=$WINEPREFIX/drive_c
user_dir=$(ls -d "$drive"/users/*/AppData 2>/dev/null | grep -v /Public/ | head -n 1)
user_dir=${user_dir%/AppData}
[ -n "$user_dir" ] || { echo "the new prefix has no user folder"; exit 1; }

# What the prefix holds, but for Wine's own scratch and caches, to compare before and after.
listing() {
    (cd "$drive" && find . -path './windows' -prune -o -path '*/Temp' -prune -o -path './users/*/AppData/Local/Temp' -prune \
        -o -path './ProgramData/Package Cache' -prune -o -print | sort)
}
registry_value() { # key value: the value's data, or nothing
    "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'
}

echo "== the Linux program, for reference"
"$display" "$here/mix-by-mouse.sh" env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$linux_program" >"$root/linux.txt" 2>&1 || true
cat "$root/linux.txt"
grep -q '^baijiu spoon: ' "$root/linux.txt" || { echo "the Linux program could not be played"; exit 1; }

round() { # mode, install folder, uninstall key, Start-menu folder
    local mode=$1 folder=$2 key=$3 menu=$4
    echo "== installing for $mode"
    listing >"$root/before.txt"
    check "the installer ends with status 0" "$wine" "$setup" /S "/$mode"
    "$wineserver" -w
    check "tolvane.exe is installed in ${folder#"$drive"/}" test -f "$folder/tolvane.exe"
    check "Qt's Windows platform is installed beside it" test -f "$folder/platforms/qwindows.dll"
    check "the uninstaller is installed" test -f "$folder/uninstall.exe"
    check "the Start-menu entry exists" test -f "$menu/Tolvane.lnk"
    local name quiet location
    name=$(registry_value "$key" DisplayName)
    quiet=$(registry_value "$key" QuietUninstallString)
    location=$(registry_value "$key" InstallLocation)
    check "\"Apps & features\" lists Tolvane (DisplayName '$name')" test "$name" = Tolvane
    check "its entry has an uninstall command ('$quiet')" test -n "$quiet"
    check "its entry names the install folder ('$location')" test -n "$location"

    echo "== the installed program, played with the mouse"
    "$display" "$here/mix-by-mouse.sh" "$wine" "$folder/tolvane.exe" >"$root/windows.txt" 2>&1 || true
    cat "$root/windows.txt"
    check "the window's caption is the program's" grep -qx 'caption: Tolvane (20200318)' "$root/windows.txt"
    check "every field reads as on Linux" \
        diff <(grep -E '^(start|baijiu spoon|red-wine spoon):' "$root/linux.txt") \
             <(grep -E '^(start|baijiu spoon|red-wine spoon):' "$root/windows.txt")
    check "Alt+F4 ends the program with status 0" grep -qx 'ended with status 0' "$root/windows.txt"
    "$wineserver" -w

    echo "== uninstalling with: $quiet"
    # The uninstaller copies itself away and runs from there; Wine's server ends when it has finished.
    eval "set -- $quiet"
    check "the uninstaller starts" "$wine" "$@"
    "$wineserver" -w
    check "the install folder is gone" test ! -e "$folder"
    check "the Start-menu entry is gone" test ! -e "$menu/Tolvane.lnk"
    check "the \"Apps & features\" entry is gone" test -z "$(registry_value "$key" DisplayName)"
    listing >"$root/after.txt"
    check "no file or folder is left behind" diff "$root/before.txt" "$root/after.txt"
}

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane'
round CurrentUser "$user_dir/AppData/Local/Programs/Tolvane" "HKCU\\$uninstall_key" \
    "$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
round AllUsers "$drive/Program Files/Tolvane" "HKLM\\$uninstall_key" \
    "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"

if [ "$failures" -ne 0 ]; then
    echo "installer-check: $failures checks failed"
    exit 1
fi
echo "installer-check: all checks passed"
