#!/usr/bin/env bash
# Builds a release of the commit that is checked out and writes it to build/dist/:
#   QuilmarCRC32-VERSION-windows-x64.zip, QuilmarCRC32-VERSION-windows-x86.zip
#       QuilmarCRC32.exe, quilmar-crc.exe and README.txt for users, in Chinese and English;
#   quilmar-crc-VERSION-linux-x86_64.tar.gz, quilmar-crc-VERSION-linux-aarch64.tar.gz
#       quilmar-crc, linked statically so that it runs on any current Linux of that CPU;
#   SHA256SUMS of the four.
# Packaging the same commit again gives the same bytes: the executables carry no link time, and
# the archives hold their files in a fixed order, with the commit's time and fixed owners and modes.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >/dev/null

version=$(sed -n 's/^project([A-Za-z0-9]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
dist=$PWD/build/dist
staging=$PWD/build/dist-staging
rm -rf "$dist" "$staging"
mkdir -p "$dist" "$staging"

# The Windows programs come from the presets' own build trees.
for arch in x64 x86; do
    preset=windows-$arch
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target QuilmarCRC32 quilmar-crc
    folder=$staging/QuilmarCRC32-$version-windows-$arch
    mkdir -p "$folder"
    cp "build/$preset/ui/QuilmarCRC32.exe" "build/$preset/quilmar-crc.exe" "$folder/"
    # Notepad on a Chinese Windows reads a text without a byte order mark as GBK.
    { printf '\xef\xbb\xbf'; sed 's/$/\r/' docs/release-readme.txt; } >"$folder/README.txt"
    /usr/bin/python3 scripts/reproducible_zip.py "$dist/$(basename "$folder").zip" "$staging" \
        "$(basename "$folder")"
done

# The Linux tool, statically linked and stripped, from the native and the ARM build trees.
for arch in x86_64 aarch64; do
    preset=native
    [ "$arch" = x86_64 ] || preset=linux-aarch64
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target quilmar-crc-release
    folder=$staging/quilmar-crc-$version-linux-$arch
    mkdir -p "$folder"
    cp "build/$preset/quilmar-crc-release" "$folder/quilmar-crc"
    tar --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
        --numeric-owner --mode='u=rwX,go=rX' -C "$staging" -cf - "$(basename "$folder")" |
        gzip -n -9 >"$dist/$(basename "$folder").tar.gz"
done

(cd "$dist" && LC_ALL=C sha256sum -- *.zip *.tar.gz >SHA256SUMS)
rm -rf "$staging"
echo "release $version in $dist:"
ls -l "$dist"
