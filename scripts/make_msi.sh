#!/usr/bin/env bash
# Builds the Checker's per-user installer from packaging/windows/QuilmarCRC32.wxs with wixl.
# Usage: make_msi.sh ARCH BIN_DIR ICON OUT_MSI [VERSION]
#   ARCH x64 or x86; BIN_DIR holds QuilmarCRC32.exe and quilmar-crc.exe; VERSION defaults to the
#   one in CMakeLists.txt (the tests build an older one to check upgrades).
# The same inputs and SOURCE_DATE_EPOCH give the same bytes: the product and package codes are
# derived from the version, the architecture and the programs' bytes instead of drawn at random,
# the cabinet's files are dated SOURCE_DATE_EPOCH, and so are the database's own dates (wixl
# reads the clock, which faketime sets).
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -ge 4 ] || { echo "usage: make_msi.sh ARCH BIN_DIR ICON OUT_MSI [VERSION]" >&2; exit 2; }
arch=$1 bin=$2 icon=$3 out=$4
version=${5:-$(sed -n 's/^project([A-Za-z0-9]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)}
: "${SOURCE_DATE_EPOCH:=$(git log -1 --format=%ct)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin/QuilmarCRC32.exe" "$bin/quilmar-crc.exe" packaging/windows/QuilmarCRC32.wxs "$work/"
cp "$icon" "$work/checker.ico"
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
# context menu item's text, and the message that stops a downgrade.
printf '\r\n\r\n936\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
faketime -f "@$clock" msibuild "$work/out.msi" -i "$work/_ForceCodepage.idt" \
    -q "UPDATE \`Property\` SET \`Value\` = 'QuilmarCRC32校验器' WHERE \`Property\` = 'ProductName'" \
    -q "UPDATE \`Shortcut\` SET \`Name\` = 'QUILMA~1|QuilmarCRC32校验器' WHERE \`Shortcut\` = 'CheckerShortcut'" \
    -q "UPDATE \`Registry\` SET \`Value\` = '用 QuilmarCRC32 计算校验码' WHERE \`Registry\` = 'ContextMenuText'" \
    -q "UPDATE \`LaunchCondition\` SET \`Description\` = '已安装更新版本的 [ProductName]。A newer version of [ProductName] is already installed.' WHERE \`Condition\` = 'NOT WIX_DOWNGRADE_DETECTED'" \
    -s "QuilmarCRC32 $version" Orvek "$platform;2052" "{$package_code}"
mv "$work/out.msi" "$out"
