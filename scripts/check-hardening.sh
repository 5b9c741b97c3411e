#!/bin/sh
# Checks that each program carries the hardening a distribution expects: full RELRO (a read-only relocation
# segment and immediate binding), the stack protector, and fortified C library calls.
# Usage: scripts/check-hardening.sh PROGRAM...
set -eu
fail() {
    echo "check-hardening: $*" >&2
    exit 1
}
[ $# -gt 0 ] || fail "usage: check-hardening.sh PROGRAM..."
for program in "$@"; do
    [ -f "$program" ] || fail "no program $program"
    readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "$program has no RELRO segment"
    readelf -dW "$program" | grep -Eq '\((FLAGS|FLAGS_1)\).*[[:space:]](BIND_NOW|NOW)' ||
        fail "$program does not bind immediately (no BIND_NOW), so its RELRO is partial"
    symbols=$(nm -D --undefined-only "$program")
    echo "$symbols" | grep -q '__stack_chk_fail' || fail "$program does not use the stack protector"
    echo "$symbols" | grep -Eq '__[a-z_]+_chk(@|$)' || fail "$program calls no fortified function"
done
echo "check-hardening: full RELRO, stack protector and fortified calls in $*"
