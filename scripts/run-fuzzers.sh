#!/bin/sh
# Builds the fuzz targets of the readers of outside files (replays, the settings file, the balance tables, the
# localization catalogs, the hero names table) with Clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in BUILD_DIR, and runs each for SECONDS from its seed corpus in tests/fuzz/corpus.
# The seeds are copied to a scratch corpus first, so the checked-in ones stay as they are. Exits 1 on any
# finding (crash, broken promise, leak, undefined behaviour, an input slower than 10 s, more than 1 GB of
# memory) and names the input that shows it, kept in BUILD_DIR/fuzz-findings; the target run on that file alone
# reproduces it.
#
# usage: scripts/run-fuzzers.sh [BUILD_DIR [SECONDS]]   (defaults: build-fuzz, 20)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-20}

cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRIMVALE_FUZZ=ON -DBRIMVALE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

findings="$build/fuzz-findings"
rm -rf "$findings"
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
failed=""
for target in replay_bytes replay_checksummed replay_steps settings_file balance_tables localization_catalog \
              hero_names; do
    case $target in
        replay_*) dictionary=replay ;;
        *) dictionary=$target ;;
    esac
    mkdir -p "$work/$target" "$findings/$target"
    cp tests/fuzz/corpus/"$target"/* "$work/$target/"
    echo "fuzzing $target for $seconds s"
    if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/tests/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
        -dict="tests/fuzz/dictionaries/$dictionary.dict" -artifact_prefix="$findings/$target/" \
        -print_final_stats=1 "$work/$target" >"$work/$target.log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^Done ' "$work/$target.log" || true
    else
        tail -n 60 "$work/$target.log"
        for input in "$findings/$target"/*; do
            [ -e "$input" ] || continue
            echo "FINDING in $target: $input"
            echo "  reproduce: $build/tests/fuzz/${target}_fuzzer $input"
        done
        failed="$failed $target"
    fi
done
if [ -n "$failed" ]; then
    echo "Fuzzing found faults in:$failed" >&2
    exit 1
fi
echo "Fuzzing found nothing."
