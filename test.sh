#!/bin/sh
# Installs what is missing, builds everything with warnings as errors and runs every test: the unit tests in the
# normal build, then a check of the installed game, then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DBRIMVALE_WERROR=ON
cmake --build build -j "$jobs"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir build --output-on-failure -j "$jobs"
scripts/check-install.sh build

cmake -S . -B build-asan -DBRIMVALE_WERROR=ON -DBRIMVALE_SANITIZE=ON -DBRIMVALE_BUILD_ASSETS=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir build-asan --output-on-failure -j "$jobs"
echo "All tests passed."
