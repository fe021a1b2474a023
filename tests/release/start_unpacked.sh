#!/usr/bin/env bash
# Unpacks every archive of a release as a user would and starts each program in it once: each
# quilmar-crc computes the check value of "123456789", each Checker shows its window and ends
# with exit code 0 when closed. The Windows programs run under Wine in the 64-bit build tree's
# prefix; the Checker needs an X display.
# Usage: start_unpacked.sh DIST_FOLDER
set -euo pipefail
cd "$(dirname "$0")/../.."
dist=$(realpath "$1")
export WINEPREFIX=$PWD/build/windows-x64/wineprefix
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
status=0
# shellcheck source=tests/release/release_checks.sh
source tests/release/release_checks.sh

for archive in "$dist"/*.zip; do
    unzip -q "$archive" -d "$unpacked"
    folder=$unpacked/$(basename "$archive" .zip)
    check_tool cmake/wine-run "$folder/quilmar-crc.exe"
    start_checker "$folder/QuilmarCRC32.exe"
done
for archive in "$dist"/*.tar.gz; do
    tar -xzf "$archive" -C "$unpacked"
    folder=$unpacked/$(basename "$archive" .tar.gz)
    case $archive in
    *aarch64*) check_tool qemu-aarch64 "$folder/quilmar-crc" ;;
    *) check_tool "$folder/quilmar-crc" ;;
    esac
done
exit $status
