#!/bin/sh
# Configures a build folder the one way ./run.sh and ./test.sh both use it: a Release build with our warnings as
# errors. Both commands then share the folder in either order and neither reconfigures what the other built.
# A new folder gets Ninja when it is installed (quicker to find nothing to do, one progress line); an existing
# folder keeps the generator it was made with.
# Usage: scripts/configure-build.sh BUILD_DIR
set -eu
build=$1
generator=""
if [ ! -f "$build/CMakeCache.txt" ] && [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null 2>&1; then
    generator="Ninja"
fi
cmake -S "$(dirname "$0")/.." -B "$build" ${generator:+-G "$generator"} -DCMAKE_BUILD_TYPE=Release -DBRIMVALE_WERROR=ON
