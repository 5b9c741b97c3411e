#!/bin/sh
# Installs a build into a temporary prefix and checks it as a player or a packager meets it: the installed game
# and battle tool run from another folder and find their assets, carry the distribution's hardening, the
# licences travel with the assets, the development tools stay out, and the menu entry and AppStream metadata
# validate.
# Usage: scripts/check-install.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
scripts=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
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
out=$("$scripts/check-hardening.sh" "$prefix/lib/brimvale/brimvale" "$prefix/lib/brimvale/brimvale-sim" 2>&1) ||
    fail "$out"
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
echo "check-install: the installed Brimvale $version runs from / and its desktop files validate"
