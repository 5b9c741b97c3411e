#!/bin/sh
# Builds the libraries, the game and the tools in every build type with GCC and with Clang, warnings as errors
# (no assets, no tests), and prints one line per build. Too slow for every test run; run it before a release
# or after touching the build. Usage: scripts/build-matrix.sh [BUILD_ROOT] (default: build-matrix)
set -u
cd "$(dirname "$0")/.."
root=${1:-build-matrix}
launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
failed=0
for compiler in gcc:g++ clang:clang++; do
    for type in Debug Release RelWithDebInfo MinSizeRel; do
        dir="$root/${compiler%%:*}-$type"
        log="$dir.log"
        mkdir -p "$root"
        if CC=${compiler%%:*} CXX=${compiler#*:} cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" $launcher \
            -DBRIMVALE_WERROR=ON -DBRIMVALE_BUILD_ASSETS=OFF -DBRIMVALE_BUILD_TESTS=OFF >"$log" 2>&1 &&
            cmake --build "$dir" -j "$(nproc)" >>"$log" 2>&1; then
            echo "ok      ${compiler%%:*} $type"
        else
            echo "FAILED  ${compiler%%:*} $type (see $log)"
            failed=1
        fi
    done
done
exit $failed
