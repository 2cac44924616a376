#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every screenshot the AppStream file names is a picture the repository ships: its address
# is the repository's web view (the vcs-browser address) serving a file raw from the main branch, the
# file is in the source tree, and it is a PNG of the size the file gives.
# Usage: check-screenshots.sh METAINFO-FILE SOURCE-DIR
set -u
metainfo=$1
source=$2

repository=$(sed -n 's|.*<url type="vcs-browser">\(.*\)</url>.*|\1|p' "$metainfo")
if [ -z "$repository" ]; then
    echo "FAIL: $metainfo names no vcs-browser address for the repository"
    exit 1
fi
raw="$repository/-/raw/main/"

images=$(grep '<image' "$metainfo")
if [ -z "$images" ]; then
    echo "FAIL: $metainfo names no screenshot"
    exit 1
fi
status=0
echo "$images" | while IFS= read -r image; do
    address=$(echo "$image" | sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p')
    case "$address" in
    "$raw"*) ;;
    *)
        echo "FAIL: $address is not a file of $raw"
        exit 1
        ;;
    esac
    file="$source/${address#"$raw"}"
    if [ ! -f "$file" ]; then
        echo "FAIL: $address names ${address#"$raw"}, which the repository does not have"
        exit 1
    fi
    # A PNG starts with its 8-byte signature, then the IHDR chunk: length, type, width, height.
    signature=$(od -An -tx1 -N8 "$file" | tr -d ' \n')
    if [ "$signature" != 89504e470d0a1a0a ]; then
        echo "FAIL: ${address#"$raw"} is not a PNG"
        exit 1
    fi
    size=$(od -An -tu1 -j16 -N8 "$file" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')
    width=$(echo "$image" | sed -n 's|.* width="\([0-9]*\)".*|\1|p')
    height=$(echo "$image" | sed -n 's|.* height="\([0-9]*\)".*|\1|p')
    if [ -n "$width$height" ] && [ "${width}x${height}" != "$size" ]; then
        echo "FAIL: ${address#"$raw"} is $size, the file says ${width}x${height}"
        exit 1
    fi
    echo "PASS: $address is ${address#"$raw"}, $size"
done || status=1
exit $status
