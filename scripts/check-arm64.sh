#!/bin/sh
# Shows that a battle plays the same on arm64 as on this machine: cross-builds the simulation alone (no SDL, no
# Cairo) with Debian's aarch64 compiler, runs it under qemu-user, and compares what it prints, line for line,
# with the native brimvale-sim of BUILD_DIR for every replay of the regression corpus and a few battles recorded
# nowhere. Any difference fails.
# Usage: scripts/check-arm64.sh BUILD_DIR [ARM64_BUILD_DIR] (default: build-arm64 beside BUILD_DIR)
set -eu
native=$(cd "$1" && pwd)/brimvale-sim
source=$(cd "$(dirname "$0")/.." && pwd)
arm64=${2:-$(dirname "$native")-arm64}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "check-arm64: $*" >&2
    exit 1
}
[ -x "$native" ] || fail "no brimvale-sim in $1"
command -v aarch64-linux-gnu-g++ >/dev/null 2>&1 || fail "no aarch64-linux-gnu-g++ (scripts/install-deps.sh installs it)"
command -v qemu-aarch64 >/dev/null 2>&1 || fail "no qemu-aarch64 (scripts/install-deps.sh installs it)"

# Linked statically, so that the emulator needs no arm64 loader or C++ library at run time.
launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
cmake -S "$source" -B "$arm64" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIMVALE_WERROR=ON -DBRIMVALE_SIM_ONLY=ON \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/aarch64-linux-gnu.cmake" -DCMAKE_EXE_LINKER_FLAGS=-static \
    -DZLIB_USE_STATIC_LIBS=ON $launcher >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log" >&2; fail "configuring the arm64 build failed"; }
cmake --build "$arm64" -j "$(nproc)" --target brimvale-sim >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log" >&2; fail "building the arm64 brimvale-sim failed"; }
emulated="qemu-aarch64 $(cd "$arm64" && pwd)/brimvale-sim"

# compare NAME ARGS...: both programs exit 0 and print the same lines; where ARGS name the file CSV (--csv CSV),
# each writes its own and they must be the same too. Every battle is compared; the check fails at the end if
# any differs.
checked=0
differ=0
compare() {
    name=$1
    shift
    checked=$((checked + 1))
    native_status=0
    arm64_status=0
    : >"$scratch/CSV"
    (cd "$scratch" && "$native" "$@" >native.out 2>native.err) || native_status=$?
    mv "$scratch/CSV" "$scratch/native.csv"
    : >"$scratch/CSV"
    (cd "$scratch" && $emulated "$@" >arm64.out 2>arm64.err) || arm64_status=$?
    mv "$scratch/CSV" "$scratch/arm64.csv"
    if [ "$native_status" -ne 0 ]; then
        echo "check-arm64: $name: the native brimvale-sim failed: $(cat "$scratch/native.out" "$scratch/native.err")" >&2
        differ=$((differ + 1))
    elif [ "$arm64_status" -ne 0 ] || ! cmp -s "$scratch/native.out" "$scratch/arm64.out" ||
        ! cmp -s "$scratch/native.csv" "$scratch/arm64.csv"; then
        echo "check-arm64: $name: arm64 (>) plays another battle than $(uname -m) (<), exit $arm64_status:" >&2
        diff "$scratch/native.out" "$scratch/arm64.out" >&2 || true
        diff "$scratch/native.csv" "$scratch/arm64.csv" >&2 || true
        cat "$scratch/arm64.err" >&2
        differ=$((differ + 1))
    fi
}

# Each corpus replay ends with its recorded digest on both.
for replay in "$source"/tests/replay/corpus/*.brimreplay; do
    compare "replay $(basename "$replay")" replay "$replay"
done
# Battles no test records, each input of the tool once, short enough for the emulator; the daily battle of a
# fixed date played idle to its end.
compare "daily battle idle" run --seed 2414775029 --map 11 --input idle --seconds 120
compare "veteran" run --seed 7 --map 4 --input veteran --seconds 120
compare "autopilot" run --seed 31 --map 9 --input autopilot --seconds 90
compare "circle" run --seed 77 --map 5 --input circle --seconds 90
compare "east" run --seed 505 --map 14 --input east --seconds 60
compare "simple at 50 Hz" run --seed 4242 --map 12 --input simple --seconds 90 --dt 0.02
# The lab's report and its table of battles, played on two threads.
compare "lab" lab --seeds 1-4 --seconds 60 --threads 2 --csv CSV
[ "$differ" -eq 0 ] || fail "$differ of $checked battles differ between arm64 and $(uname -m)"
echo "check-arm64: $checked battles print the same on arm64 as on $(uname -m)"
