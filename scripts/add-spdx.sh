#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's SPDX line at the top of every source file of the tree that lacks it: C++,
# shell, CMake, XML, the menu entry, the manual page, the sanitizer suppressions and the tools'
# settings. A first line that must stay first (#!, <?xml ...?>) keeps its place and the SPDX line
# follows it. The files are found by walking the tree, as the format check does: no git needed,
# build folders left out. Files whose format takes no comment (the changelog's and copyright's
# templates) and documents are left as they are.
#
#   add-spdx.sh [--check] [TREE]
#
# With --check nothing is changed: the files that lack the line are listed, and the status is 1
# when there is any.
set -euo pipefail

check=false
if [ "${1-}" = --check ]; then
    check=true
    shift
fi
[ $# -le 1 ] || { echo "usage: ${0##*/} [--check] [TREE]" >&2; exit 2; }
tree=${1:-"$(dirname "$0")/.."}
cd "$tree"

readonly licence=GPL-3.0-or-later
# The metadata that software centres show is under its own, permissive licence (its
# metadata_license).
readonly metadata=packaging/io.github.zantrel.Zantrel.metainfo.xml.in

list_sources() {
    find . -type d \( -name .git -o -path './build*' -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
        -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name CMakeLists.txt -o -name '*.cmake' \
        -o -name '*.xml' -o -name '*.xml.in' -o -name '*.desktop' -o -name '*.1' -o -name '*.supp' \
        -o -name .clang-format -o -name .gitignore \) -print0 |
        sed -z 's|^\./||' | LC_ALL=C sort -z
}

# The line as the file's kind writes a comment.
spdx_line() {
    local file=$1 id=$licence
    [ "$file" != "$metadata" ] || id=CC0-1.0
    case $file in
    *.cpp | *.h) echo "// SPDX-License-Identifier: $id" ;;
    *.xml | *.xml.in) echo "<!-- SPDX-License-Identifier: $id -->" ;;
    *.1) echo ".\\\" SPDX-License-Identifier: $id" ;;
    *) echo "# SPDX-License-Identifier: $id" ;;
    esac
}

has_line() { head -n 3 "$1" | grep -q 'SPDX-License-Identifier:'; }

missing=0
while IFS= read -r -d '' file; do
    has_line "$file" && continue
    if $check; then
        echo "$file"
        missing=$((missing + 1))
        continue
    fi
    line=$(spdx_line "$file")
    first=$(head -n 1 "$file")
    updated=$(mktemp "$file.XXXXXX")
    if [[ $first == '#!'* || $first == '<?xml'* ]]; then
        { echo "$first"; echo "$line"; tail -n +2 "$file"; } >"$updated"
    else
        { echo "$line"; cat "$file"; } >"$updated"
    fi
    chmod --reference="$file" "$updated"
    mv "$updated" "$file"
done < <(list_sources)

if $check && [ "$missing" -gt 0 ]; then
    echo "$missing files lack the line \"SPDX-License-Identifier: ...\" at the top (scripts/add-spdx.sh adds it)" >&2
    exit 1
fi
exit 0
