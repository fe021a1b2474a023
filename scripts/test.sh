#!/usr/bin/env bash
# Sets up the machine, builds every preset and runs every test: the native tests (also sanitized
# and on 64-bit ARM), then the Windows tests under Wine, 64-bit and 32-bit. Each Windows build
# tree keeps the screenshots of its own Checker in code pages 936 and 1252:
# build/windows-x64/e2e/checker.png and checker-en_US.png, the same in build/windows-x86/e2e/,
# and one at 150 % display scale (144 DPI) beside them: checker-144dpi.png. Last it packages the
# release twice (scripts/package.sh) and checks that both give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/check-layers.sh

for preset in native windows-x64 windows-x86; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

ctest --preset native
# The native tests again under AddressSanitizer and UndefinedBehaviorSanitizer; the tests of the
# long work on its worker thread under ThreadSanitizer; the core and quilmar-crc built for 64-bit
# ARM, their tests run under qemu-user.
for preset in native-asan native-tsan linux-aarch64; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
# The Windows tests open real windows and message boxes: they get a virtual X display of their own.
windows_start=$SECONDS
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" ctest --preset windows-x64
echo "windows-x64 ctest time: $((SECONDS - windows_start)) s"
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" ctest --preset windows-x86

# The release, twice: the same commit gives the same bytes even with every executable linked
# anew. Then each program of the unpacked archives is started once.
bash scripts/package.sh
cp build/dist/SHA256SUMS build/SHA256SUMS.first
rm -f build/windows-x64/ui/QuilmarCRC32.exe build/windows-x64/quilmar-crc.exe \
    build/windows-x86/ui/QuilmarCRC32.exe build/windows-x86/quilmar-crc.exe \
    build/package-linux-*/quilmar-crc
bash scripts/package.sh
cmp build/SHA256SUMS.first build/dist/SHA256SUMS
echo "the release is reproducible: $(wc -l <build/dist/SHA256SUMS) archives, the same bytes twice"
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    bash tests/release/start_unpacked.sh build/dist
