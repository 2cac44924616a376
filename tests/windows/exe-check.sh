#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What Windows sees of tolvane.exe before it runs it, checked in the portable folder:
#   - a GUI program (subsystem 2): no console window opens beside it;
#   - its icon, its version information and its manifest (per-monitor DPI awareness) are in its resources;
#   - every DLL it, its Qt DLLs and plugins load is either Windows' own or in the folder.
# Usage: exe-check.sh FOLDER
set -euo pipefail
folder=$1
objdump=x86_64-w64-mingw32-objdump
failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
exe=$folder/tolvane.exe

check "tolvane.exe is a Windows GUI program" \
    grep -q 'Subsystem[[:space:]]*00000002' <("$objdump" -p "$exe")
check "it carries a resource section" grep -q '\.rsrc' <("$objdump" -h "$exe")
# Version strings are UTF-16 in the resource; the manifest is UTF-8 text.
check "its version information names it" grep -q 'Tolvane, the two-cup mixing puzzle' <(strings -el "$exe")
check "its manifest asks for per-monitor DPI awareness" grep -q 'PerMonitorV2' <(strings "$exe")
# Every picture of the program's icon file, byte for byte, is among the resources.
icon_in_exe() {
    python3 - "$(dirname "$0")/../../resources/tolvane.ico" "$exe" <<'PYTHON'
import struct, sys
icon, exe = (open(path, "rb").read() for path in sys.argv[1:3])
count = struct.unpack_from("<H", icon, 4)[0]
pictures = [struct.unpack_from("<II", icon, 6 + 16 * i + 8) for i in range(count)]
sys.exit(0 if count and all(icon[offset:offset + size] in exe for size, offset in pictures) else 1)
PYTHON
}
check "its icon is the program's (every picture of tolvane.ico)" icon_in_exe

# Windows' own DLLs: those of the system folder (any name Wine's own system folder holds) and the API sets.
system_dlls=$( (ls /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/ 2>/dev/null || true) | tr 'A-Z' 'a-z')
missing=0
while IFS= read -r binary; do
    while IFS= read -r dll; do
        lower=$(printf '%s' "$dll" | tr 'A-Z' 'a-z')
        case $lower in api-ms-win-* | ext-ms-win-*) continue ;; esac
        if grep -qx "$lower" <<<"$system_dlls"; then continue; fi
        if [ -n "$(find "$folder" -maxdepth 1 -iname "$dll" -print -quit)" ]; then continue; fi
        echo "  ${binary#"$folder"/} needs $dll, which is neither Windows' nor in the folder"
        missing=$((missing + 1))
    done < <("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
done < <(find "$folder" -iname '*.exe' -o -iname '*.dll')
check "every DLL the program loads is Windows' own or in the folder" test "$missing" -eq 0

[ "$failures" -eq 0 ] || { echo "exe-check: $failures checks failed"; exit 1; }
echo "exe-check: all checks passed"
