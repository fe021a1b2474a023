#!/usr/bin/env bash
# Sets up the machine, builds every preset and runs every test: the native tests (also sanitized
# and on 64-bit ARM), then the Windows tests under Wine, 64-bit and 32-bit. Each Windows build
# tree keeps the screenshots of its own Checker in code pages 936 and 1252:
# build/windows-x64/e2e/checker.png and checker-en_US.png, the same in build/windows-x86/e2e/,
# and one at 150 % display scale (144 DPI) beside them: checker-144dpi.png. Last it packages the
# release twice (scripts/package.sh), checks that both give the same bytes, and installs and
# uninstalls its packages: both installers under Wine, the Debian packages with dpkg into a
# folder of their own. At its end, passed or not, it prints how long each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

times=$(mktemp)
run_start=$(date +%s)

# stage NAME COMMAND...: runs the command as one timed stage of the run.
stage() {
    local name=$1 start status=0
    start=$(date +%s)
    shift
    "$@" || status=$?
    printf '%s%s\t%d\n' "$name" "$([ "$status" -eq 0 ] || echo ' (failed)')" \
        $(($(date +%s) - start)) >>"$times"
    return "$status"
}

finish() {
    # A run that stops early ends the Windows suites too.
    if [ -n "${windows_pid:-}" ] && kill -0 "$windows_pid" 2>/dev/null; then
        kill -- -"$windows_pid" 2>/dev/null || true
        wait "$windows_pid" 2>/dev/null || true
    fi
    echo
    echo "stage times:"
    while IFS=$'\t' read -r name seconds; do
        printf '  %-36s %5d s\n' "$name" "$seconds"
    done <"$times"
    printf '  %-36s %5d s\n' "total" $(($(date +%s) - run_start))
    rm -f "$times"
}
trap finish EXIT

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

# The Windows suites spend much of their time waiting on Wine with a core to spare: they run in
# the background, in a process group of their own, with their output kept until they are done,
# while the native tests run beside them.
windows_log=build/windows-tests.log
set -m
(
    status=0
    stage "test windows-x64" on_display ctest --preset windows-x64 || status=1
    stage "test windows-x86" on_display ctest --preset windows-x86 || status=1
    exit "$status"
) >"$windows_log" 2>&1 &
windows_pid=$!
set +m

stage "test native" ctest --preset native
# The native tests again under AddressSanitizer and UndefinedBehaviorSanitizer; the suites named
# Threaded... (long work on its worker thread and the comparison) under ThreadSanitizer; the core
# and quilmar-crc built for 64-bit ARM, their tests run under qemu-user.
for preset in native-asan native-tsan linux-aarch64; do
    stage "build $preset" build "$preset"
    stage "test $preset" ctest --preset "$preset"
done

windows_status=0
wait "$windows_pid" || windows_status=$?
cat "$windows_log"
if [ "$windows_status" -ne 0 ]; then
    echo "the Windows tests failed: see above, or $windows_log" >&2
    exit 1
fi

# The release, twice: the same commit gives the same bytes, every file that SHA256SUMS lists,
# even with every executable linked anew. Then each program of the unpacked archives is started
# once, the manifests are checked against the files, and the packages are installed, checked and
# removed.
stage "package" bash scripts/package.sh
cp build/dist/SHA256SUMS build/SHA256SUMS.first
rm -f build/windows-x64/ui/QuilmarCRC32.exe build/windows-x64/quilmar-crc.exe \
    build/windows-x86/ui/QuilmarCRC32.exe build/windows-x86/quilmar-crc.exe \
    build/native/quilmar-crc-release build/linux-aarch64/quilmar-crc-release
stage "package again" bash scripts/package.sh
diff build/SHA256SUMS.first build/dist/SHA256SUMS
echo "the release is reproducible: $(wc -l <build/dist/SHA256SUMS) files, the same bytes twice"
stage "start the unpacked release" on_display python3 tests/support/run_windows_test.py \
    start_unpacked 300 -- bash tests/release/start_unpacked.sh build/dist
version=$(jq -r .version build/native/release-facts.json)
stage "check the manifests" python3 tests/release/check_manifests.py build/dist "$version"
stage "install the Debian packages" timeout 900 bash tests/release/deb_install.sh build/dist
# 32-bit Wine through QEMU (scripts/setup-wine32.sh) takes several times as long.
msi_limit_x86=600
[ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ] || msi_limit_x86=1200
stage "install the installer x64" on_display python3 tests/support/run_windows_test.py \
    msi_install_x64 600 -- bash tests/release/msi_install.sh build/dist x64
stage "install the installer x86" on_display python3 tests/support/run_windows_test.py \
    msi_install_x86 "$msi_limit_x86" -- bash tests/release/msi_install.sh build/dist x86
