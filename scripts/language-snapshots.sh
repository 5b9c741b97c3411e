#!/bin/sh
# usage: scripts/language-snapshots.sh BUILD-DIR CODE [CODE...]
# For each language: a snapshot of every menu screen and of a battle with its HUD at 960 x 540, saved in
# BUILD-DIR/smoke/CODE/ with a contact sheet in BUILD-DIR/smoke/CODE.png. Fails when a snapshot fails, when the
# game logs missing glyphs, or when a menu screen looks exactly as it does in English. Needs a display (run
# it under xvfb-run).
set -eu
build=$1
shift
screens="main-menu map-select loading-battle settings pause pause-confirm result-prompt victory defeat records"
snap() {
    SDL_AUDIODRIVER=dummy "$build/brimvale-snapshot" --size 960x540 "$@"
}
english="$build/smoke/snapshot-en"
rm -rf "$english" && mkdir -p "$english"
for screen in $screens; do
    snap --lang en --screen "$screen" --out "$english/$screen.png" >/dev/null
done
for code in "$@"; do
    out="$build/smoke/$code"
    rm -rf "$out" && mkdir -p "$out"
    for screen in $screens; do
        snap --lang "$code" --screen "$screen" --out "$out/$screen.png" >>"$out/log.txt" 2>&1
        if cmp -s "$out/$screen.png" "$english/$screen.png"; then
            echo "language-snapshots: $code $screen looks exactly as in English" >&2
            exit 1
        fi
    done
    snap --lang "$code" --seconds 1 --out "$out/arrival.png" >>"$out/log.txt" 2>&1
    snap --lang "$code" --seconds 45 --input autopilot --out "$out/battle.png" >>"$out/log.txt" 2>&1
    snap --lang "$code" --seconds 45 --input autopilot --touch --out "$out/battle-touch.png" >>"$out/log.txt" 2>&1
    if grep -q "Missing glyphs" "$out/log.txt"; then
        grep "Missing glyphs" "$out/log.txt" >&2
        exit 1
    fi
    "$build/assetgen" --contact-sheet "$build/smoke/$code.png" --screenshots "$out" >/dev/null
done
rm -rf "$english"
