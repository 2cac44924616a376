#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry and the AppStream file as the desktop's own validators read them; exits 77, CTest's
# skip code, where they are not installed (.ci/deps installs both).
# Usage: validate.sh DESKTOP-FILE METAINFO-FILE
set -eu
for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
desktop-file-validate "$1"
appstreamcli validate --no-net "$2"
