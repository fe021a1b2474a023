#!/usr/bin/env bash
# How fast quilmar-crc gets at a file's bytes, beside the tools a user would take instead, in
# one run: medians of RUNS interleaved rounds on a 1 GiB file in the page cache, the same file
# read from the disk (page cache dropped before each run; needs root), 10,000 files of 4 KiB,
# and quilmar-crc's peak memory on the 1 GiB file.
#   bash bench/reading.sh      (BUILD_DIR=build/native RUNS=7; BEFORE=an older quilmar-crc to
#                               time beside it)
# Needs about 1.1 GiB free in TMPDIR, which it removes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

build=${BUILD_DIR:-build/native}
runs=${RUNS:-7}
python=/usr/bin/python3
work=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-reading.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --preset native -B "$build" >/dev/null
cmake --build "$build" --target quilmar-crc >/dev/null
crc=$(realpath "$build/quilmar-crc")
before=()
if [ -n "${BEFORE:-}" ]; then
    before=("before=$(realpath "$BEFORE") FILES")
fi
# Times the tools on the files that FILES stands for: quilmar-crc first, the others beside it.
side_by_side() {  # FILES [--before COMMAND]
    local files=$1
    shift
    "$python" "$here/bench/interleaved_times.py" "$runs" "$@" \
        "quilmar-crc=$crc $files" "${before[@]/FILES/$files}" \
        "cat=cat $files" "cksum=cksum $files"
}

echo "CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(nproc) cores"
echo "Medians of $runs interleaved runs, wall time; beside each tool quilmar-crc's time as a"
echo "multiple of its time (below 1: quilmar-crc is faster)."
echo

file=$work/random-1GiB.bin
head -c 1G /dev/urandom >"$file"
cat "$file" >/dev/null
echo "1 GiB file in the page cache:"
side_by_side "$file"
echo

if [ -w /proc/sys/vm/drop_caches ]; then
    echo "1 GiB file read from the disk (page cache dropped before each run):"
    side_by_side "$file" --before "sync; echo 3 > /proc/sys/vm/drop_caches"
    cat "$file" >/dev/null
else
    echo "1 GiB file from the disk: skipped, dropping the page cache needs root"
fi
echo

mkdir "$work/small"
"$python" - "$work/small" <<'PY'
import os, sys
for i in range(10000):
    with open(os.path.join(sys.argv[1], f"{i:05d}.bin"), "wb") as f:
        f.write(os.urandom(4096))
PY
cat "$work"/small/* >/dev/null
echo "10,000 files of 4 KiB in the page cache:"
(cd "$work/small" && side_by_side "$(printf '%s ' ./*)")
echo

/usr/bin/time -v "$crc" "$file" >/dev/null 2>"$work/time.txt"
echo "Peak memory of quilmar-crc on the 1 GiB file (/usr/bin/time -v, maximum resident set" \
    "size): $(awk '/Maximum resident/ {print $NF}' "$work/time.txt") KiB"
