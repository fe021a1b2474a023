#!/usr/bin/env bash
# Builds a release of the commit that is checked out and writes it to build/dist/:
#   QuilmarCRC32-VERSION-windows-x64.zip, QuilmarCRC32-VERSION-windows-x86.zip
#       QuilmarCRC32.exe, quilmar-crc.exe and README.txt for users, in Chinese and English;
#   quilmar-crc-VERSION-linux-x86_64.tar.gz, quilmar-crc-VERSION-linux-aarch64.tar.gz
#       quilmar-crc, linked statically so that it runs on any current Linux of that CPU;
#   QuilmarCRC32-VERSION-windows-x64.msi, QuilmarCRC32-VERSION-windows-x86.msi
#       the Checker's per-user installers (scripts/make_msi.sh);
#   quilmar-crc_VERSION_amd64.deb, quilmar-crc_VERSION_arm64.deb
#       the Debian packages of the Linux tool (scripts/make_deb.sh);
#   winget/ and scoop/: the package managers' manifests, filled with the release's facts and the
#       SHA-256 of the files they point to (scripts/fill_manifests.py), to be published under
#       QUILMAR_DOWNLOAD_URL, the folder the release's files are downloaded from;
#   SHA256SUMS of all of these.
# The version, the names and the texts are the facts of cmake/release_facts.cmake, as configuring
# a build tree writes them to its release-facts.json.
# Packaging the same commit again gives the same bytes: the executables carry no link time, and
# the archives hold their files in a fixed order, with the commit's time and fixed owners and modes.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >/dev/null

download_url=${QUILMAR_DOWNLOAD_URL:-https://downloads.orvek.example/quilmarcrc32}
cmake --preset native >/dev/null
facts=build/native/release-facts.json
version=$(jq -r .version "$facts")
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
    { printf '\xef\xbb\xbf'; sed 's/$/\r/' "build/$preset/release/README.txt"; } >"$folder/README.txt"
    /usr/bin/python3 scripts/reproducible_zip.py "$dist/$(basename "$folder").zip" "$staging" \
        "$(basename "$folder")"
    bash scripts/make_msi.sh "$arch" "build/$preset" "$folder" "$dist/$(basename "$folder").msi"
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
    debian_arch=amd64
    [ "$arch" = x86_64 ] || debian_arch=arm64
    bash scripts/make_deb.sh "$debian_arch" "build/$preset" \
        "$dist/quilmar-crc_${version}_$debian_arch.deb"
done

/usr/bin/python3 scripts/fill_manifests.py "$dist" "$facts" "$download_url"
(cd "$dist" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum -- >SHA256SUMS)
rm -rf "$staging"
echo "release $version in $dist:"
(cd "$dist" && find . -type f -printf '%10s  %P\n' | LC_ALL=C sort -k 2)
