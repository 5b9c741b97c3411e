#!/bin/sh
# Installs the Debian packages that are missing, and nothing else. Safe to run any number of times.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
missing=""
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
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $package" ;;
    esac
done
if [ -z "$missing" ]; then
    exit 0
fi
echo "Installing:$missing"
$sudo apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
