#!/bin/sh
# Installs what is missing, builds the game and starts it. Arguments go to the game (try --help).
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j "$(nproc)"
exec ./build/brimvale "$@"
