#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads a built program's ELF headers, dynamic section, symbols and debug line
# tables, and reports each hardening property the build asks for; fails if one
# is missing. Usage: CheckHardening.sh PROGRAM fortify|no-fortify
set -uo pipefail
program=$1
fortify_expected=$2
failed=0

report() {  # name, outcome (yes/no), detail
    printf ' %-34s %s%s\n' "$1:" "$2" "${3:+ ($3)}"
    [ "$2" = yes ] || failed=1
}

header=$(readelf -hW "$program") || exit 1
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
imports=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
echo "$program:"

# A position-independent executable is a DYN object marked PIE; a plain shared
# library would be DYN without the flag.
if grep -q 'Type: *DYN' <<<"$header" && grep -q 'FLAGS_1.*\bPIE\b' <<<"$dynamic"; then
    report "Position Independent Executable" yes
else
    report "Position Independent Executable" no "$(grep 'Type:' <<<"$header" | xargs)"
fi
grep -q 'TEXTREL' <<<"$dynamic" && report "No text relocations" no || report "No text relocations" yes
grep -q '^ *GNU_RELRO ' <<<"$segments" && report "Read-only relocations" yes || report "Read-only relocations" no
if grep -qE '\(FLAGS\).*\bBIND_NOW\b|FLAGS_1.*\bNOW\b' <<<"$dynamic"; then
    report "Immediate binding" yes
else
    report "Immediate binding" no
fi
if grep -qE '^ *GNU_STACK .* RW  ' <<<"$segments"; then
    report "Non-executable stack" yes
else
    report "Non-executable stack" no "$(grep GNU_STACK <<<"$segments" | xargs)"
fi
# Every function with a local array or an address-taken local calls this on a
# bad canary; the program's own code has many such functions.
grep -qx '__stack_chk_fail' <<<"$imports" && report "Stack protected" yes || report "Stack protected" no

# _FORTIFY_SOURCE shows in a binary in two ways: calls to the C library's
# checked functions (__memcpy_chk ...) where the compiler knew a buffer's size,
# and, in the debug information, the inlined wrappers of glibc's fortify
# headers, which are only included when fortification is on. Calls whose sizes
# are unknown stay plain (memcpy), so the checked imports alone can be empty in
# a fortified program: the wrappers are the evidence that always remains.
checked=$(grep -E '^__[a-z0-9_]+_chk$' <<<"$imports" | grep -vx '__stack_chk_fail' | xargs)
wrappers=$(readelf --debug-dump=line "$program" 2>/dev/null |
    grep -oE '\b(string_fortified|strings_fortified|stdio2|wchar2|fcntl2|poll2|socket2)\.h$' | sort -u | xargs)
if [ "$fortify_expected" = no-fortify ]; then
    echo " Fortify Source functions:          not expected in this build"
elif [ -n "$checked" ] || [ -n "$wrappers" ]; then
    report "Fortify Source functions" yes "checked imports: ${checked:-none}; wrappers from: ${wrappers:-no debug info}"
elif ! readelf -SW "$program" | grep -q '\.debug_line'; then
    echo " Fortify Source functions:          unknown: no checked imports and no debug information"
    [ $failed -eq 0 ] && exit 77
else
    report "Fortify Source functions" no "no checked imports, no fortify wrappers in the debug information"
fi
exit $failed
