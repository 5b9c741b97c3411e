#!/bin/sh
# Installs what is missing, builds everything and runs every test: the unit tests in the normal build,
# then again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build
cmake --build build -j "$jobs"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir build --output-on-failure -j "$jobs"
# The self-test drives the whole game in both languages; screenshots and a contact sheet per run stay in build/smoke.
smoke_home=$(mktemp -d) && trap 'rm -rf "$smoke_home"' EXIT
for locale in en ru; do
    rm -rf "build/smoke/$locale"
    XDG_DATA_HOME="$smoke_home" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
        build/brimvale --smoke-test --smoke-system-locale "$locale" --screenshot-dir "build/smoke/$locale"
    build/assetgen --contact-sheet "build/smoke/$locale.png" --screenshots "build/smoke/$locale"
done

cmake -S . -B build-asan -DBRIMVALE_SANITIZE=ON -DBRIMVALE_BUILD_ASSETS=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir build-asan --output-on-failure -j "$jobs"
echo "All tests passed."
