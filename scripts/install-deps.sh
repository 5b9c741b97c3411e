#!/bin/sh
# Installs the Debian packages that are missing, and nothing else. Safe to run any number of times; when
# nothing is missing it asks dpkg once and is done in a blink.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
wanted=""
for entry in $(grep -v '^#' "$here/apt-packages.txt"); do
    package=${entry%%:*}
    suffix=${entry#*:}
    if [ "$package" != "$entry" ]; then
        case "$suffix" in
            amd64 | arm64 | armhf | armel | i386 | ppc64el | riscv64 | s390x | mips64el)
                # A package of another architecture: dpkg must know that architecture before apt can find it.
                if [ "$suffix" != "$(dpkg --print-architecture)" ] &&
                    ! dpkg --print-foreign-architectures | grep -qx "$suffix"; then
                    echo "Adding the package architecture $suffix"
                    $sudo dpkg --add-architecture "$suffix"
                fi
                package=$entry
                ;;
            *)
                if command -v "$suffix" >/dev/null 2>&1; then
                    continue
                fi
                ;;
        esac
    fi
    wanted="$wanted $package"
done
# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Abbrev}\n' $wanted 2>/dev/null || true)
native=$(dpkg --print-architecture)
missing=""
for package in $wanted; do
    case "$package" in
        *:*) pattern="^$package ii" ;;            # one architecture, named
        *) pattern="^$package:\($native\|all\) ii" ;;
    esac
    if ! printf '%s\n' "$installed" | grep -q "$pattern"; then
        missing="$missing $package"
    fi
done
if [ -z "$missing" ]; then
    exit 0
fi
echo "Installing:$missing"
$sudo apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
