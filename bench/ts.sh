#!/usr/bin/env bash
# Times quilmar-crc --ts against the plain checksum of the same file, side by side in one run,
# on two page-cached 1 GiB transport streams: a broadcast-like one (a PAT and a PMT among every
# 64 packets, the rest video) and one where every packet is a table section. The plain checksum
# is timed twice: of the file named, which a large cached file reads in parts on every core, and
# of the file as standard input, read in order as --ts reads a stream that is not a large cached
# file (a cached one it reads ahead on other cores). Prints the medians, the ratios and the peak
# memory of --ts.
#   bash bench/ts.sh            (BUILD_DIR=build/native RUNS=7 by default)
# Needs about 2 GiB free in TMPDIR for the generated streams, which it removes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build/native}
runs=${RUNS:-7}
work=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-ts.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --preset native -B "$build" >/dev/null
cmake --build "$build" --target quilmar-crc >/dev/null
crc=$build/quilmar-crc

python3 bench/ts_streams.py "$work"

# median SECONDS...
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# seconds COMMAND...: the wall time of one run.
seconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }'
}

for stream in broadcast tables; do
    file=$work/$stream.ts
    cat "$file" >/dev/null
    "$crc" --ts "$file" | tail -n 1
    plain=() ordered=() ts=()
    for _ in $(seq "$runs"); do
        plain+=("$(seconds "$crc" "$file")")
        ordered+=("$(seconds sh -c '"$1" - <"$2"' sh "$crc" "$file")")
        ts+=("$(seconds "$crc" --ts "$file")")
    done
    peak=$(/usr/bin/time -f '%M' "$crc" --ts "$file" 2>&1 >/dev/null | tail -n 1)
    awk -v name="$stream" -v p="$(median "${plain[@]}")" -v o="$(median "${ordered[@]}")" \
        -v t="$(median "${ts[@]}")" -v peak="$peak" 'BEGIN {
            printf "%-9s plain %.3f s, plain in order %.3f s, --ts %.3f s: ratio %.2f (%.2f against the reading in order); peak memory of --ts %.1f MiB\n",
                name, p, o, t, t / p, t / o, peak / 1024 }' 
done
