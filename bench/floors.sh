#!/usr/bin/env bash
# Every mode of quilmar-crc beside the floors under it, side by side in one run on this machine:
# a dd of 256 KiB reads in order, and bench/parted_floor, which reads the file in quilmar-crc's
# own parts and buffers and only touches each byte. Then, medians of RUNS interleaved rounds:
# every mode on one page-cached 1 GiB file named and as standard input, --ts on the two 1 GiB
# streams of bench/ts.sh against the plain checksum of each, --identify on 64 MiB against the
# plain checksum, and 10,000 and 100,000 files of 4 KiB against cksum.
#   bash bench/floors.sh      (BUILD_DIR=build/native RUNS=7; BEFORE=an older quilmar-crc to
#                              time beside every mode, e.g. under taskset -c 0,1 for two cores)
# Needs about 3.2 GiB free in TMPDIR, which it removes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

build=${BUILD_DIR:-build/native}
runs=${RUNS:-7}
python=/usr/bin/python3
work=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-floors.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --preset native -B "$build" >/dev/null
cmake --build "$build" --target quilmar-crc parted_floor >/dev/null
crc=$(realpath "$build/quilmar-crc")
floor=$(realpath "$build/bench/parted_floor")
before=${BEFORE:+$(realpath "$BEFORE")}

# The 1 GiB file carries its own CRC in its last 4 bytes, so that --trailer and --expect pass.
head -c $(((1 << 30) - 4)) /dev/urandom >"$work/raw.bin"
"$crc" --insert end -o "$work/file.bin" "$work/raw.bin" >/dev/null
rm "$work/raw.bin"
file=$work/file.bin
checksum=$("$crc" "$file" | cut -d' ' -f1)
"$crc" "$file" >"$work/list.txt"
head -c 64M /dev/urandom >"$work/raw.bin"
"$crc" --insert end -o "$work/image.bin" "$work/raw.bin" >/dev/null
rm "$work/raw.bin"
"$python" bench/ts_streams.py "$work"

# Each mode as quilmar-crc takes it, INPUT standing for the file named or - for standard input.
modes=(
    "plain=INPUT"
    "--tag=--tag INPUT"
    "--expect=--expect $checksum INPUT"
    "--related=--related INPUT"
    "--stm32 --pad FF=--stm32 --pad FF INPUT"
    "--trailer be=--trailer be INPUT"
    "--range 0:END=--range 0:$((1 << 30)) INPUT"
)
entries=("dd=dd if=$file of=/dev/null bs=256k status=none" "parted floor=$floor $file")
# add NAME COMMAND: quilmar-crc's entry, and BEFORE's beside it. COMMAND is a shell command in
# which CRC stands for the program.
add() {
    entries+=("$1=sh -c 'exec ${2//CRC/$crc}'")
    if [ -n "$before" ]; then
        entries+=("before $1=sh -c 'exec ${2//CRC/$before}'")
    fi
}
for mode in "${modes[@]}"; do
    name=${mode%%=*} arguments=${mode#*=}
    add "file $name" "CRC ${arguments/INPUT/$file}"
    add "stdin $name" "CRC ${arguments/INPUT/-} <$file"
done
add "file --check" "CRC --check $work/list.txt"
for stream in broadcast tables; do
    add "--ts $stream" "CRC --ts $work/$stream.ts"
    add "plain $stream" "CRC $work/$stream.ts"
done
add "--identify" "CRC --identify $work/image.bin 2>/dev/null"
add "plain 64 MiB" "CRC $work/image.bin"

cat "$work"/*.bin "$work"/*.ts >/dev/null
"$python" bench/interleaved_times.py "$runs" --json "$work/files.json" "${entries[@]}" >/dev/null

# small COUNT: the interleaved times of COUNT files of 4 KiB, all named at once.
small() {
    local folder=$work/small-$1
    mkdir "$folder"
    "$python" - "$folder" "$1" <<'PY'
import os, sys
for i in range(int(sys.argv[2])):
    with open(os.path.join(sys.argv[1], f"{i:05d}"), "wb") as f:
        f.write(os.urandom(4096))
PY
    entries=()
    add quilmar-crc "CRC *"
    entries+=("cksum=sh -c 'exec cksum *'")
    find "$folder" -type f -exec cat {} + >/dev/null
    (cd "$folder" && "$python" "$here/bench/interleaved_times.py" "$runs" \
        --json "$work/small-$1.json" "${entries[@]}" >/dev/null)
    rm -r "$folder"
}
small 10000
small 100000

"$python" bench/report.py floors "$work/files.json" "$work/small-10000.json" \
    "$work/small-100000.json" "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)" \
    "$(nproc)"
