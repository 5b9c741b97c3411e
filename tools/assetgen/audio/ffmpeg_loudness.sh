#!/bin/sh
# ffmpeg_loudness.sh ASSET_DIR: the sound and music files of an asset folder measured by ffmpeg's EBU R128
# meter, independently of our own: integrated loudness, the loudest momentary (400 ms) loudness and the true
# peak, one line per file. Short effects are padded with silence so that their whole sound falls in a window.
set -eu
dir=${1:?usage: ffmpeg_loudness.sh ASSET_DIR}
printf '%-34s %8s %8s %8s\n' file "I LUFS" "Mmax" "TP dBTP"
(cd "$dir" && find sounds music -type f \( -name '*.wav' -o -name '*.mp3' \) | sort) | while IFS= read -r file; do
    ffmpeg -nostdin -hide_banner -nostats -i "$dir/$file" -af "apad=pad_dur=0.5,ebur128=peak=true" \
        -f null - 2>&1 | awk -v name="$file" '
        /TARGET:/ { if (match($0, /M: *-?[0-9.]+/)) { v = substr($0, RSTART + 2, RLENGTH - 2) + 0;
                        if (!seen || v > mmax) { mmax = v; seen = 1 } } }
        /^ +I:/ { integrated = $2 }
        /^ +Peak:/ { peak = $2 }
        END { printf "%-34s %8.1f %8.1f %8.1f\n", name, integrated, mmax, peak }'
done
