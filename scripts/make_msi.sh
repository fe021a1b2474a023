#!/usr/bin/env bash
# Builds the Checker's per-user installer with wixl, from the source that configuring the build
# tree writes from packaging/windows/QuilmarCRC32.wxs.
# Usage: make_msi.sh ARCH BUILD_DIR BIN_DIR OUT_MSI [VERSION]
#   ARCH x64 or x86; BUILD_DIR the Windows build tree of ARCH, which holds the Checker's icon, the
#   installer source and the release's facts that configuring it wrote; BIN_DIR holds
#   QuilmarCRC32.exe and quilmar-crc.exe; VERSION defaults to the release's (the tests build an
#   older one to check upgrades).
# The same inputs and SOURCE_DATE_EPOCH give the same bytes: the product and package codes are
# derived from the version, the architecture and the programs' bytes instead of drawn at random,
# the cabinet's files are dated SOURCE_DATE_EPOCH, and so are the database's own dates (wixl
# reads the clock, which faketime sets).
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -ge 4 ] || { echo "usage: make_msi.sh ARCH BUILD_DIR BIN_DIR OUT_MSI [VERSION]" >&2; exit 2; }
arch=$1 tree=$2 bin=$3 out=$4
fact() { jq -r ".$1" "$tree/release-facts.json"; }
version=${5:-$(fact version)}
: "${SOURCE_DATE_EPOCH:=$(git log -1 --format=%ct)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin/QuilmarCRC32.exe" "$bin/quilmar-crc.exe" "$tree/release/QuilmarCRC32.wxs" "$work/"
cp "$tree/ui/checker.ico" "$work/checker.ico"
touch -d "@$SOURCE_DATE_EPOCH" "$work"/*

# uuid5 NAME: a GUID that only NAME decides, in the project's own namespace.
uuid5() {
    /usr/bin/python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID("5f0c6d2e-93a4-4b7e-8d15-0e7a6c3b9f42"), sys.argv[1])).upper())' "$1"
}
product_code=$(uuid5 "product $version $arch")
contents=$(cd "$work" && cat QuilmarCRC32.exe quilmar-crc.exe checker.ico QuilmarCRC32.wxs |
    sha256sum | cut -d' ' -f1)
package_code=$(uuid5 "package $version $arch $contents")

# The summary's platform: Windows Installer calls 32-bit x86 "Intel".
platform=$arch
[ "$arch" = x86 ] && platform=Intel
clock="$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')"
export TZ=UTC
# wixl takes its sources by paths relative to the folder it runs in.
(cd "$work" && faketime -f "@$clock" wixl -a "$arch" -D Version="$version" \
    -D ProductCode="$product_code" -D BinDir=. -D Icon=checker.ico -o out.msi QuilmarCRC32.wxs)

# The Chinese texts, in code page 936 (GBK), which the database is set to: the product's
# name (the uninstall entry's), the Start menu shortcut (its 8.3 name, then its own), the
# context menu item's text, and the message that stops a downgrade, followed by its English.
name=$(fact checker_name)
downgrade="$(fact downgrade_message_zh)$(fact downgrade_message_en)"
printf '\r\n\r\n936\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
faketime -f "@$clock" msibuild "$work/out.msi" -i "$work/_ForceCodepage.idt" \
    -q "UPDATE \`Property\` SET \`Value\` = '$name' WHERE \`Property\` = 'ProductName'" \
    -q "UPDATE \`Shortcut\` SET \`Name\` = '$(fact shortcut_short_name)|$name' WHERE \`Shortcut\` = 'CheckerShortcut'" \
    -q "UPDATE \`Registry\` SET \`Value\` = '$(fact context_menu_text)' WHERE \`Registry\` = 'ContextMenuText'" \
    -q "UPDATE \`LaunchCondition\` SET \`Description\` = '$downgrade' WHERE \`Condition\` = 'NOT WIX_DOWNGRADE_DETECTED'" \
    -s "$(fact product) $version" "$(fact company)" "$platform;2052" "{$package_code}"
mv "$work/out.msi" "$out"
