#!/usr/bin/env bash
# Times quilmar-crc --ts against the plain checksum of the same file, side by side in one run,
# on two page-cached 1 GiB transport streams: a broadcast-like one (a PAT and a PMT among every
# 64 packets, the rest video) and one where every packet is a table section. The plain checksum
# is timed twice: of the file named, which a large cached file reads in parts on every core, and
# of the file as standard input, read in order as --ts reads. Prints the medians, the ratios and
# the peak memory of --ts.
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

# Both streams repeat a period of packets in which every table PID has 16 packets, so that the
# continuity counters run on across the repeats.
python3 - "$work" <<'PYTHON'
import sys, zlib

def crc32_mpeg2(data):
    crc = 0xFFFFFFFF
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if crc & 0x80000000 else (crc << 1) & 0xFFFFFFFF
    return crc

def section(table_id, extension, body):
    length = 5 + len(body) + 4
    data = bytes([table_id, 0xB0 | (length >> 8), length & 0xFF, extension >> 8, extension & 0xFF,
                  0xC1, 0, 0]) + body
    return data + crc32_mpeg2(data).to_bytes(4, "big")

def packet(pid, counter, payload, unit_start):
    header = bytes([0x47, (0x40 if unit_start else 0) | (pid >> 8), pid & 0xFF, 0x10 | counter])
    return header + payload + b"\xff" * (184 - len(payload))

pat = section(0x00, 1, bytes([0, 1, 0xF0, 0x00]))
pmt = section(0x02, 1, bytes([0xE1, 0, 0xF0, 0, 0x02, 0xE1, 0, 0xF0, 0]))
sdt = section(0x42, 1, bytes(60))
eit = section(0x4E, 1, bytes(170))
video = bytes(range(184))

broadcast = b"".join(packet(0, c, b"\0" + pat, True) + packet(0x1000, c, b"\0" + pmt, True) +
                     b"".join(packet(0x100, (c * 62 + i) % 16, video, False) for i in range(62))
                     for c in range(16))
tables = b"".join(packet(0, c, b"\0" + pat, True) + packet(0x1000, c, b"\0" + pmt, True) +
                  packet(0x11, c, b"\0" + sdt, True) + packet(0x12, c, b"\0" + eit, True)
                  for c in range(16))
for name, period in (("broadcast", broadcast), ("tables", tables)):
    repeats = (1 << 30) // len(period)
    with open(f"{sys.argv[1]}/{name}.ts", "wb") as out:
        for _ in range(repeats):
            out.write(period)
PYTHON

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
