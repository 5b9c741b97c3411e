#!/bin/sh
# Records the regression corpus of replays (tests/replay/corpus) again. Run it from the source folder after a
# change to the rules that is meant to alter battles; ctest then checks the new recordings.
#   scripts/record-replay-corpus.sh [BUILD_DIR]
# It needs a built game, brimvale-sim and app_touch_battle_test in BUILD_DIR (default build), and xvfb-run and
# xdotool for the battle played in the game by key presses.
set -eu
build=${1:-build}
corpus=$(pwd)/tests/replay/corpus
mkdir -p "$corpus"

"$build/brimvale-sim" run --seed 1 --input veteran --seconds 600 --record "$corpus/veteran-victory.brimreplay"
"$build/brimvale-sim" run --seed 4242 --map 2 --input idle --seconds 600 --record "$corpus/idle-defeat.brimreplay"
BRIMVALE_RECORD_CORPUS="$corpus" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/tests/app_touch_battle_test"

# A battle in the real game under a virtual display: keys held and released as a player does, then SIGTERM,
# which the game takes as a quit; the replay it leaves in its preference folder joins the corpus.
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
XDG_DATA_HOME="$prefs" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" sh -c '
    "$0/brimvale" --play &
    game=$!
    sleep 5
    window=$(xdotool search --sync --name Brimvale | head -n 1)
    for key in d s a w d space d s; do
        xdotool keydown --window "$window" "$key"
        sleep 1.5
        xdotool keyup --window "$window" "$key"
    done
    kill -TERM "$game"
    wait "$game"' "$build"
recorded=$(find "$prefs" -name '*.brimreplay' | sort | tail -n 1)
if [ -z "$recorded" ]; then
    echo "The game left no replay in $prefs" >&2
    exit 1
fi
cp "$recorded" "$corpus/keyboard-in-game.brimreplay"
for replay in "$corpus"/*.brimreplay; do
    "$build/brimvale-sim" replay "$replay" > /dev/null
done
ls -l "$corpus"
