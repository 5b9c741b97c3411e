#!/bin/sh
# Installs the Debian packages that are missing, and nothing else. Safe to run any number of times; when
# nothing is missing it asks dpkg once and is done in a blink.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
wanted=""
for entry in $(grep -v '^#' "$here/apt-packages.txt"); do
    package=${entry%%:*}
    if [ "$package" != "$entry" ] && command -v "${entry#*:}" >/dev/null 2>&1; then
        continue
    fi
    wanted="$wanted $package"
done
# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' $wanted 2>/dev/null || true)
missing=""
for package in $wanted; do
    if ! printf '%s\n' "$installed" | grep -q "^$package ii"; then
        missing="$missing $package"
    fi
done
if [ -z "$missing" ]; then
    exit 0
fi
echo "Installing:$missing"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
