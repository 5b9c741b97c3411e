#!/bin/sh
# Installs what is missing, builds everything with warnings as errors and runs every test: the unit tests in a
# GCC Release build, then the same battles on arm64, then a check of the game installed from it, then the unit
# tests again in a Clang build under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers of the file
# readers for a bounded time.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

# Release, as a packager builds it: the optimiser's warnings show up here, not only in their builds. ./run.sh
# configures the folder the same way, so the game it built is not built again here, nor the other way round.
scripts/configure-build.sh build
cmake --build build -j "$jobs"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir build --output-on-failure -j "$jobs"
# The same battles on arm64: the simulation cross-built and run under qemu-user prints what the native one does.
scripts/check-arm64.sh build
scripts/check-install.sh build
# The self-test drives the whole game in both languages; screenshots and a contact sheet per run stay in build/smoke.
smoke_home=$(mktemp -d) && trap 'rm -rf "$smoke_home"' EXIT
for locale in en ru; do
    rm -rf "build/smoke/$locale"
    XDG_DATA_HOME="$smoke_home" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
        build/brimvale --smoke-test --smoke-system-locale "$locale" --screenshot-dir "build/smoke/$locale"
    build/assetgen --contact-sheet "build/smoke/$locale.png" --screenshots "build/smoke/$locale"
done
# The other languages: every menu screen and a battle with its HUD, each language with its contact sheet.
XDG_DATA_HOME="$smoke_home" xvfb-run -a -s "-screen 0 1920x1080x24" \
    scripts/language-snapshots.sh build de fr es pt-BR it pl tr uk zh-Hans ja ko

# Debug with Clang, so that every run also builds with the other compiler at no extra cost.
cmake -S . -B build-asan-clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBRIMVALE_WERROR=ON \
    -DBRIMVALE_SANITIZE=ON -DBRIMVALE_BUILD_ASSETS=OFF -DBRIMVALE_PREBUILT_ASSETS="$PWD/build/assets" \
    -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan-clang -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir build-asan-clang --output-on-failure -j "$jobs"

# Every reader of files from outside the game under libFuzzer, 20 seconds each; a finding fails the run.
scripts/run-fuzzers.sh build-fuzz 20
echo "All tests passed."
