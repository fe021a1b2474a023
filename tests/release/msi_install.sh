#!/usr/bin/env bash
# Installs the Checker's installer of one build under Wine, as a user would, and checks what it
# leaves where; judged by explicit checks of files and registry, never by msiexec's exit status.
#   1. msiexec /i /qn: both programs in the user's Programs folder, the same bytes as in the
#      zip; the Start menu shortcut to the Checker; the uninstall entry (name, version, publisher,
#      icon); no context menu item. The installed programs start.
#   2. The same installer again changes nothing.
#   3. msiexec /x /qn leaves the profile and the registry as they were before 1.
#   4. With CONTEXTMENU=1: the item under HKCU\Software\Classes\*\shell\QuilmarCRC32 with the
#      values that "QuilmarCRC32.exe /register" writes; uninstalling removes it, and the keys
#      above it that it created.
#   5. An older version (built here from the same programs) is replaced by this one, and does not
#      replace it.
# Each run has a new Wine prefix of its own in the build tree; Wine's desktop integration is off,
# so nothing reaches the home folder. Needs an X display (the Checker shows its window).
# Usage: msi_install.sh DIST_FOLDER ARCH (x64 or x86)
set -euo pipefail
cd "$(dirname "$0")/../.."
dist=$(realpath "$1")
arch=$2
facts=build/windows-$arch/release-facts.json
fact() { jq -r ".$1" "$facts"; }
version=$(fact version)
msi=$dist/QuilmarCRC32-$version-windows-$arch.msi
zip=$dist/QuilmarCRC32-$version-windows-$arch.zip
work=$PWD/build/msi-test-$arch
export WINEPREFIX=$work/wineprefix WINEDLLOVERRIDES="winemenubuilder.exe=d"
# A Wine server left by an earlier run would serve the new prefix from the old one's state.
end_wine() { /usr/lib/wine/wineserver --kill 2>/dev/null && /usr/lib/wine/wineserver --wait || true; }
end_wine
rm -rf "$work"
mkdir -p "$work"
status=0
# shellcheck source=tests/release/release_checks.sh
source tests/release/release_checks.sh

profile=$WINEPREFIX/drive_c/users/$(id -un)
programs=$profile/AppData/Local/Programs/QuilmarCRC32
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$(fact checker_name).lnk"
menu_key="HKCU\\$(fact context_menu_key)"

# msiexec ARGS...: Windows Installer, within a deadline; its exit status is not trusted.
msiexec() {
    timeout 600 cmake/wine-run msiexec "$@" /qn || echo "msiexec $* ended with status $?"
}

# export_key KEY: the key and all below it, as UTF-8 text; nothing when it does not exist.
export_key() {
    local file
    file=$(mktemp -p "$work")
    if cmake/wine-run reg export "$1" "$(winepath_of "$file")" /y >/dev/null 2>&1; then
        iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
    fi
    rm -f "$file"
}

winepath_of() { echo "Z:${1//\//\\}"; }

# The uninstall entries, wherever this Windows keeps a per-user product's (Windows: HKCU; Wine
# writes them under HKLM, a 32-bit product's in the 32-bit view).
uninstall_entries() {
    export_key 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
    export_key 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
    export_key 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall'
}

# values KEY: every value below KEY, each line led by its key; keys without values are left out,
# as Windows Installer keeps its own empty keys once it has been used.
values() {
    export_key "$1" | awk '/^\[/ { key = $0; next } NF { print key " " $0 }'
}

# What an install may change: the user's files and their bytes (of a shortcut, only that it is
# there: it holds the times its target was last used, and shortcut_targets_checker reads where it
# leads), the user's registry values (but Wine's own of the
# session's screen, which the Checker's window sets), the installed products.
snapshot() {
    /usr/bin/python3 - "$profile" <<'PY'
import hashlib, os, sys
for folder, _, names in sorted(os.walk(sys.argv[1])):
    for name in sorted(names):
        path = os.path.join(folder, name)
        if name.endswith(".lnk"):
            digest = "shortcut"
        else:
            digest = hashlib.sha256(open(path, "rb").read()).hexdigest()
        print(digest, os.path.relpath(path, sys.argv[1]))
PY
    values 'HKCU\Software' | grep -vF '\Software\Wine\Temporary System Parameters'
    uninstall_entries
    values 'HKLM\Software\Microsoft\Windows\CurrentVersion\Installer'
}

same_bytes_as_zip() {
    local unpacked=$work/unpacked name
    unzip -q -o "$zip" -d "$unpacked"
    for name in QuilmarCRC32.exe quilmar-crc.exe; do
        cmp -s "$unpacked/QuilmarCRC32-$version-windows-$arch/$name" "$programs/$name" || return 1
    done
}

# The shortcut's target: the installed Checker's path, as a .lnk holds it (ANSI or UTF-16).
shortcut_targets_checker() {
    [ -f "$shortcut" ] && /usr/bin/python3 - "$shortcut" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
target = "\\AppData\\Local\\Programs\\QuilmarCRC32\\QuilmarCRC32.exe"
sys.exit(0 if target.encode("ascii") in data or target.encode("utf-16-le") in data else 1)
PY
}

# An uninstall entry with the product's name, VERSION, the publisher and the icon.
uninstall_entry_shows() {
    local entries name
    entries=$(uninstall_entries)
    name="\"DisplayName\"=\"$(fact checker_name)\""
    grep -qxF "$name" <<<"$entries" &&
        grep -qxF "\"DisplayVersion\"=\"$1\"" <<<"$entries" &&
        grep -qxF "\"Publisher\"=\"$(fact company)\"" <<<"$entries" &&
        [ "$(grep -cxF "$name" <<<"$entries")" -eq 1 ] &&
        export_key 'HKCU\Software\Microsoft\Installer' |
        grep -q '^"ProductIcon"=".*\\\\CheckerIcon"$'
}

no_uninstall_entry() { ! uninstall_entries | grep -q 'QuilmarCRC32'; }

# The item's text, the Checker's icon, and the command that hands it the file with the menu's
# switch (the backslashes doubled, as a registry export writes them).
menu_item_as_register_writes() {
    local keys checker='C:\\users\\'"$(id -un)"'\\AppData\\Local\\Programs\\QuilmarCRC32\\QuilmarCRC32.exe'
    keys=$(export_key "$menu_key")
    grep -qxF "@=\"$(fact context_menu_text)\"" <<<"$keys" &&
        grep -qxF '"Icon"="'"$checker"',0"' <<<"$keys" &&
        grep -qxF '@="\"'"$checker"'\" '"$(fact menu_switch)"' \"%1\""' <<<"$keys"
}

no_menu_item() { [ -z "$(export_key 'HKCU\Software\Classes\*')" ]; }

# same_as SNAPSHOT [PATTERN]: nothing differs from SNAPSHOT but lines that hold PATTERN.
same_as() {
    local ignored=${2:-^$}
    diff -u <(grep -v -- "$ignored" "$1") <(snapshot | grep -v -- "$ignored") >"$work/difference" ||
        { cat "$work/difference" >&2; false; }
}

# The user's Programs folder and the program's folder in it are gone.
no_program_folders() { [ ! -e "$programs" ] && [ ! -e "$(dirname "$programs")" ]; }

echo "== $msi"
# The first run makes the prefix; the snapshot is taken once Wine has settled.
cmake/wine-run reg query 'HKCU\Software' >/dev/null
/usr/lib/wine/wineserver --wait
snapshot >"$work/before"

msiexec /i "$(winepath_of "$msi")"
check "the programs are installed, as in the zip" same_bytes_as_zip
check "the Start menu shortcut starts the Checker" shortcut_targets_checker
check "the uninstall entry names $version and Orvek, with the icon" uninstall_entry_shows "$version"
check "no context menu item without CONTEXTMENU=1" no_menu_item
check_tool cmake/wine-run "$programs/quilmar-crc.exe"
start_checker "$programs/QuilmarCRC32.exe"

snapshot >"$work/installed"
msiexec /i "$(winepath_of "$msi")"
# Wine's Windows Installer notes the package's folder as a source once more, which Windows does not.
check "a second install changes nothing" same_as "$work/installed" '\\SourceList'
check "and the shortcut still starts the Checker" shortcut_targets_checker

msiexec /x "$(winepath_of "$msi")"
check "uninstalling leaves nothing behind" same_as "$work/before"
check "not even the folders" no_program_folders

msiexec /i "$(winepath_of "$msi")" CONTEXTMENU=1
check "CONTEXTMENU=1 adds the item as /register writes it" menu_item_as_register_writes
msiexec /x "$(winepath_of "$msi")"
check "uninstalling removes the item and the keys it created" no_menu_item
check "and leaves nothing else behind" same_as "$work/before"

older=$work/QuilmarCRC32-0.9.0-windows-$arch.msi
bash scripts/make_msi.sh "$arch" "build/windows-$arch" \
    "$work/unpacked/QuilmarCRC32-$version-windows-$arch" "$older" 0.9.0
msiexec /i "$(winepath_of "$older")"
check "the older version installs" uninstall_entry_shows 0.9.0
msiexec /i "$(winepath_of "$msi")"
check "this version replaces it: one entry, $version" uninstall_entry_shows "$version"
check "with the programs in place" same_bytes_as_zip
msiexec /i "$(winepath_of "$older")"
check "the older version does not replace it" uninstall_entry_shows "$version"
msiexec /x "$(winepath_of "$msi")"
check "and uninstalls to nothing" same_as "$work/before"

end_wine
[ "$status" -eq 0 ] && rm -rf "$work"
exit "$status"
