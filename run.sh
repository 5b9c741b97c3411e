#!/bin/sh
# Installs what is missing, builds the game and its asset folder (not the tests and benchmarks: ./test.sh or a
# plain `cmake --build build` builds those) and starts it. Arguments go to the game (try --help).
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
cores=$(nproc)
if [ ! -x build/brimvale ]; then
    # Some six minutes of processor time: compiling the game and generating its images, sounds and music.
    minutes=$(((6 + cores - 1) / cores))
    echo "Building Brimvale and its assets; the first time takes about $minutes minutes on $cores cores." \
        "Later starts rebuild only what changed."
fi
if [ ! -f build/CMakeCache.txt ]; then
    scripts/configure-build.sh build
fi
cmake --build build -j "$cores" --target brimvale
exec ./build/brimvale "$@"
