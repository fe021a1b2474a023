#!/usr/bin/env bash
# Sets up the machine, builds every preset and runs every test: the native tests (also sanitized
# and on 64-bit ARM), then the Windows tests under Wine, 64-bit and 32-bit. Each Windows build
# tree keeps the screenshots of its own Checker in code pages 936 and 1252:
# build/windows-x64/e2e/checker.png and checker-en_US.png, the same in build/windows-x86/e2e/,
# and one at 150 % display scale (144 DPI) beside them: checker-144dpi.png. Last it packages the
# release twice (scripts/package.sh) and checks that both give the same bytes. At its end, passed
# or not, it prints how long each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

stage_names=()
stage_seconds=()
run_start=$SECONDS

# stage NAME COMMAND...: runs the command as one timed stage of the run.
stage() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    stage_names+=("$name$([ "$status" -eq 0 ] || echo ' (failed)')")
    stage_seconds+=($((SECONDS - start)))
    return "$status"
}

print_stage_times() {
    echo
    echo "stage times:"
    for i in "${!stage_names[@]}"; do
        printf '  %-32s %5d s\n' "${stage_names[$i]}" "${stage_seconds[$i]}"
    done
    printf '  %-32s %5d s\n' "total" $((SECONDS - run_start))
}
trap print_stage_times EXIT

build() {
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1"
}

# The Windows tests open real windows and message boxes: they get a virtual X display of their own.
on_display() {
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$@"
}

stage "setup" bash scripts/setup.sh
stage "format and layers" bash -c 'bash scripts/check-format.sh && bash scripts/check-layers.sh'

for preset in native windows-x64 windows-x86; do
    stage "build $preset" build "$preset"
done

stage "test native" ctest --preset native
# The native tests again under AddressSanitizer and UndefinedBehaviorSanitizer; the tests of the
# long work on its worker thread under ThreadSanitizer; the core and quilmar-crc built for 64-bit
# ARM, their tests run under qemu-user.
for preset in native-asan native-tsan linux-aarch64; do
    stage "build $preset" build "$preset"
    stage "test $preset" ctest --preset "$preset"
done
stage "test windows-x64" on_display ctest --preset windows-x64
stage "test windows-x86" on_display ctest --preset windows-x86

# The release, twice: the same commit gives the same bytes even with every executable linked
# anew. Then each program of the unpacked archives is started once.
stage "package" bash scripts/package.sh
cp build/dist/SHA256SUMS build/SHA256SUMS.first
rm -f build/windows-x64/ui/QuilmarCRC32.exe build/windows-x64/quilmar-crc.exe \
    build/windows-x86/ui/QuilmarCRC32.exe build/windows-x86/quilmar-crc.exe \
    build/package-linux-*/quilmar-crc
stage "package again" bash scripts/package.sh
cmp build/SHA256SUMS.first build/dist/SHA256SUMS
echo "the release is reproducible: $(wc -l <build/dist/SHA256SUMS) archives, the same bytes twice"
stage "start the unpacked release" on_display python3 tests/support/run_windows_test.py \
    start_unpacked 300 -- bash tests/release/start_unpacked.sh build/dist
