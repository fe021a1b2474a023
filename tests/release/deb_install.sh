#!/usr/bin/env bash
# Installs each Debian package of a release with dpkg into a root folder of its own (a new,
# empty dpkg database; nothing touches the machine's), then checks what a user gets: lintian
# finds nothing, quilmar-crc names its version and computes the check value (through qemu-user for arm64), its man
# page renders, the bash completion completes its options; removing the package leaves nothing.
# Usage: deb_install.sh DIST_FOLDER
set -euo pipefail
cd "$(dirname "$0")/../.."
dist=$(realpath "$1")
version=$(jq -r .version build/native/release-facts.json)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# shellcheck source=tests/release/release_checks.sh
source tests/release/release_checks.sh

lintian_is_quiet() {
    local report
    report=$(timeout 300 lintian "$1" 2>&1 | grep -v 'running with root privileges') || true
    [ -z "$report" ] || { echo "$report" >&2; false; }
}

man_page_renders() {
    LC_ALL=C.UTF-8 MANWIDTH=80 timeout 60 man -l "$1" 2>&1 | grep -qE '^ +quilmar-crc +- +compute +and +check'
}

completion_completes() {
    bash -c 'source "$1"; COMP_WORDS=(quilmar-crc --ignore-m); COMP_CWORD=1; _quilmar_crc
        [ "${COMPREPLY[*]}" = --ignore-missing ]' _ "$1"
}

# shows_version COMMAND...: quilmar-crc run by COMMAND names this version.
shows_version() { "$@" --version | grep -q "^quilmar-crc $version ("; }

# Only dpkg's own database is left.
nothing_but_dpkg() { [ -z "$(cd "$1" && find . -path ./var -prune -o -type f -print)" ]; }

for package in "$dist"/*.deb; do
    echo "== $package"
    check "lintian reports nothing" lintian_is_quiet "$package"
    arch=$(dpkg-deb --field "$package" Architecture)
    root=$work/$arch
    mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
    touch "$root/var/lib/dpkg/status"
    dpkg --root="$root" --add-architecture "$arch"
    timeout 120 dpkg --root="$root" --install "$package" >/dev/null
    run=("$root/usr/bin/quilmar-crc")
    [ "$arch" = arm64 ] && run=(qemu-aarch64 "${run[@]}")
    check "quilmar-crc --version names $version" shows_version "${run[@]}"
    check_tool "${run[@]}"
    check "man -l shows the page" man_page_renders "$root/usr/share/man/man1/quilmar-crc.1.gz"
    check "the completion completes an option" \
        completion_completes "$root/usr/share/bash-completion/completions/quilmar-crc"
    timeout 120 dpkg --root="$root" --purge quilmar-crc >/dev/null
    check "removing it leaves nothing" nothing_but_dpkg "$root"
done
exit "$status"
