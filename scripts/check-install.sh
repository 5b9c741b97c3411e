#!/bin/sh
# Installs a build into a temporary prefix and checks it as a player or a packager meets it: the installed game
# and battle tool run from another folder and find their assets, the licences travel with the assets, the
# development tools stay out, and the menu entry and AppStream metadata validate.
# Usage: scripts/check-install.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
prefix=$(mktemp -d)
scratch=$(mktemp -d)
trap 'chmod -R u+w "$prefix"; rm -rf "$prefix" "$scratch"' EXIT
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
fail() {
    echo "check-install: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
cd /

for program in brimvale brimvale-sim; do
    [ "$(readlink "$prefix/bin/$program")" = "../lib/brimvale/$program" ] ||
        fail "bin/$program is not the relative link ../lib/brimvale/$program"
done
out=$("$prefix/bin/brimvale" --version 2>&1) || fail "brimvale --version failed: $out"
case "$out" in
    *"Brimvale $version"*) ;;
    *) fail "brimvale --version printed '$out', not 'Brimvale $version'" ;;
esac
assets="$prefix/lib/brimvale/assets"
out=$("$prefix/bin/brimvale-sim" check-balance "$assets/balance" 2>&1) ||
    fail "brimvale-sim check-balance on the installed assets failed: $out"

# Licences beside what they cover (fonts and music exist only when the build generated the assets).
for font in "$assets"/fonts/*/; do
    [ ! -d "$font" ] || [ -f "$font/OFL.txt" ] || fail "no OFL.txt in $font"
done
[ ! -d "$assets/music" ] || [ -f "$assets/music/SOUNDFONT-COPYRIGHT.txt" ] ||
    fail "the SoundFont's copyright is not beside the music"

leftovers=$(find "$prefix" -name 'assetgen*' -o -name '*_test' -o -name '*_bench' -o -name '*.a')
[ -z "$leftovers" ] || fail "development files installed: $leftovers"

for size in 16 24 32 48 64 128 256 512; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/com.quillmoor.brimvale.png" ] ||
        fail "no ${size}x${size} icon"
done
for page in brimvale brimvale-sim; do
    [ -f "$prefix/share/man/man6/$page.6.gz" ] || fail "no manual page $page(6)"
done
desktop-file-validate "$prefix/share/applications/com.quillmoor.brimvale.desktop"
out=$(appstreamcli validate --no-net "$prefix/share/metainfo/com.quillmoor.brimvale.metainfo.xml" 2>&1) ||
    fail "the AppStream metadata does not validate: $out"
# The self-test of the installed game as a player runs it: the installation read-only, a home and a temporary
# folder of its own (as the user nobody when this runs as root, for whom nothing is read-only). It must pass,
# write nothing into the installation and leave nothing in the temporary folder.
if command -v xvfb-run >/dev/null 2>&1; then
    chmod -R a-w "$prefix"
    chmod a+rx "$prefix"
    chmod a+rx "$scratch"
    mkdir "$scratch/home" "$scratch/tmp"
    as_player=""
    if [ "$(id -u)" = 0 ] && command -v runuser >/dev/null 2>&1; then
        chown nobody "$scratch/home" "$scratch/tmp"
        as_player="runuser -u nobody --"
    fi
    before=$(find "$prefix" -newer "$scratch" | wc -l)
    out=$($as_player env HOME="$scratch/home" XDG_DATA_HOME="$scratch/home" TMPDIR="$scratch/tmp" \
        SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" "$prefix/bin/brimvale" --smoke-test 2>&1) ||
        fail "the self-test of the installed game failed: $(printf '%s\n' "$out" | tail -n 3)"
    [ "$(find "$prefix" -newer "$scratch" | wc -l)" = "$before" ] || fail "the self-test wrote into the installation"
    [ -z "$(ls -A "$scratch/tmp")" ] || fail "the self-test left files behind: $(ls -A "$scratch/tmp")"
fi
echo "check-install: the installed Brimvale $version runs from / and its desktop files validate"
