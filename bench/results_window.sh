#!/usr/bin/env bash
# The Checker's results window beside quilmar-crc on the same files, under Wine: a folder of
# 10,000 files of 4 KiB, a folder of one file of 1 GiB, and a folder of one byte, whose times are
# the programs' start. The window's time runs from the program's start until its run has
# ended (its stop button disabled); quilmar-crc's is a whole `--check` of a list of the same
# files, printing a line for each file and (`--quiet`) only for failures. Medians of RUNS rounds,
# the three interleaved, every file read from the page cache.
#   xvfb-run -a bash bench/results_window.sh      (BUILD_DIR=build/windows-x64 RUNS=5;
#                                                  CHECKER=another QuilmarCRC32.exe to time)
# Needs the Windows build (its e2e helper results_window_time.exe), the native quilmar-crc
# (NATIVE_CRC=build/native/quilmar-crc) for the lists, and about 1.1 GiB in TMPDIR, which it
# removes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

build=$(realpath "${BUILD_DIR:-build/windows-x64}")
runs=${RUNS:-5}
checker=$(realpath "${CHECKER:-$build/ui/QuilmarCRC32.exe}")
crc=$build/quilmar-crc.exe
native_crc=$(realpath "${NATIVE_CRC:-build/native/quilmar-crc}")
timer=$build/tests/e2e/results_window_time.exe
work=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-results.XXXXXX")
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=$build/wineprefix
wine_run=cmake/wine-run

# Z:\ is the Linux root under Wine.
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# The seconds of one whole run of a command, program start included.
seconds_of() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v start="$start" -v end="$end" 'BEGIN { printf "%.2f\n", end - start }'
}

# Times the window handed the folder and quilmar-crc checking the folder's list.
side_by_side() {  # LABEL FOLDER
    local label=$1 folder=$2
    local window=() cli=() quiet=()
    for _ in $(seq "$runs"); do
        window+=("$(sh "$here/$wine_run" "$timer" "$checker" "$(windows_path "$work/$folder")")")
        cli+=("$(cd "$folder" && seconds_of sh "$here/$wine_run" "$crc" --check "../$folder.list")")
        quiet+=("$(cd "$folder" &&
            seconds_of sh "$here/$wine_run" "$crc" --check --quiet "../$folder.list")")
    done
    printf '%-22s window %6s s   quilmar-crc --check %6s s, --quiet %6s s\n' "$label" \
        "$(printf '%s\n' "${window[@]}" | median)" "$(printf '%s\n' "${cli[@]}" | median)" \
        "$(printf '%s\n' "${quiet[@]}" | median)"
}

# Each folder's list beside it, naming its files from inside it, where quilmar-crc runs.
cd "$work"
mkdir many big one
printf a >one/a.bin
head -c $((10000 * 4096)) /dev/urandom | split -b 4096 -a 5 -d - many/f
head -c $((1 << 30)) /dev/urandom >big/random-1GiB.bin
for folder in many big one; do
    (cd "$folder" && "$native_crc" --tag * >"../$folder.list")
done
cat many/* big/* >/dev/null

echo "Medians of $runs runs under Wine ($(basename "$build")), from the program's start:"
side_by_side "10,000 files of 4 KiB" many
side_by_side "one file of 1 GiB" big
side_by_side "one file of 1 byte" one
