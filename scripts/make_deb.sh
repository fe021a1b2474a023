#!/usr/bin/env bash
# Builds the Debian package of quilmar-crc from its static executable with dpkg-deb.
# Usage: make_deb.sh ARCH BUILD_DIR OUT_DEB    (ARCH as Debian names it: amd64, arm64)
#   BUILD_DIR the build tree of that CPU, which holds the static executable quilmar-crc-release
#   and the release's facts that configuring it wrote (the version, the maintainer, the
#   description).
# The package holds /usr/bin/quilmar-crc, its man page, its bash completion, the copyright file,
# a changelog and lintian's note on the static executable. The same inputs and
# SOURCE_DATE_EPOCH give the same bytes: every file is dated SOURCE_DATE_EPOCH and owned by
# root, dpkg-deb sorts the files and dates the archive members with SOURCE_DATE_EPOCH, and the
# compressors store no names or times.
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -eq 3 ] || { echo "usage: make_deb.sh ARCH BUILD_DIR OUT_DEB" >&2; exit 2; }
arch=$1 tree=$2 out=$3
facts=$tree/release-facts.json
fact() { jq -r ".$1" "$facts"; }
version=$(fact version)
: "${SOURCE_DATE_EPOCH:=$(git log -1 --format=%ct)}"
export SOURCE_DATE_EPOCH

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
doc=$root/usr/share/doc/quilmar-crc
install -D -m 755 "$tree/quilmar-crc-release" "$root/usr/bin/quilmar-crc"
install -d -m 755 "$root/usr/share/man/man1" "$doc" "$root/DEBIAN"
gzip -n -9 <docs/quilmar-crc.1 >"$root/usr/share/man/man1/quilmar-crc.1.gz"
install -D -m 644 packaging/bash-completion/quilmar-crc \
    "$root/usr/share/bash-completion/completions/quilmar-crc"
install -m 644 packaging/debian/copyright "$doc/copyright"
install -D -m 644 packaging/debian/lintian-overrides \
    "$root/usr/share/lintian/overrides/quilmar-crc"
sed -e "s/@VERSION@/$version/g" -e "s/@TOOL@/$(fact tool)/g" -e "s/@MAINTAINER@/$(fact maintainer)/" \
    -e "s/@DATE@/$(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")/" packaging/debian/changelog.in |
    gzip -n -9 >"$doc/changelog.gz"
chmod 644 "$root/usr/share/man/man1/quilmar-crc.1.gz" "$doc/changelog.gz"

(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
size=$(du -k -s --apparent-size "$root/usr" | cut -f1)
# The description's paragraphs, wrapped, each line led by a blank and "." between them.
jq -r '.description_en | join("\n\n")' "$facts" | fmt -w 76 | sed -e 's/^$/./' -e 's/^/ /' \
    >"$root/description"
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" \
    -e "s/@TOOL@/$(fact tool)/" -e "s/@MAINTAINER@/$(fact maintainer)/" \
    -e "s|@SUMMARY@|$(fact summary_en)|" -e "/^@DESCRIPTION@$/{r $root/description" -e 'd}' \
    packaging/debian/control.in >"$root/DEBIAN/control"
rm "$root/description"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

find "$root" -exec touch --no-dereference -d "@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
