#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the AppStream metadata offline, and checks that every screenshot
# it names is a picture in this repository, at the address the repository's
# files are published under, of the size the metadata states.
#
#   check-metainfo.sh METAINFO SOURCE_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: ${0##*/} METAINFO SOURCE_DIR" >&2; exit 2; }
metainfo=$1 source_dir=$2
readonly published=https://raw.githubusercontent.com/zantrel/zantrel/main/
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate failed"

# One "WIDTH HEIGHT URL" line per image.
images=$(sed -n 's|.*<image [^>]*width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ -n "$images" ] || fail "the metadata names no screenshot with its size"
while read -r width height url; do
    [ -n "$url" ] || continue
    [[ $url == "$published"* ]] || { fail "$url is not under $published"; continue; }
    file=$source_dir/${url#"$published"}
    [ -f "$file" ] || { fail "$url: ${file#"$source_dir"/} is not in the repository"; continue; }
    size=$(identify -format '%w %h' "png:$file") || { fail "${file#"$source_dir"/} is no PNG"; continue; }
    [ "$size" = "$width $height" ] || fail "${file#"$source_dir"/} is ${size/ /x}, the metadata says ${width}x$height"
done <<<"$images"

[ "$failures" = 0 ] && echo "PASS"
exit $((failures > 0))
