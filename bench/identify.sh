#!/usr/bin/env bash
# Times quilmar-crc --identify on a 64 MiB page-cached image, every model and layout, against
# one plain checksum of the same file, side by side in one run (medians; the runs alternate),
# and --identify on a 1 MiB sample.
#   bash bench/identify.sh            (BUILD_DIR=build/native RUNS=9 by default)
# Needs about 65 MiB free in TMPDIR for the generated files, which it removes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build/native}
runs=${RUNS:-9}
work=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-identify.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --preset native -B "$build" >/dev/null
cmake --build "$build" --target quilmar-crc >/dev/null

head -c 64M /dev/urandom >"$work/image-64MiB.bin"
head -c 1M /dev/urandom >"$work/sample-1MiB.bin"
cat "$work"/*.bin >/dev/null

python3 - "$build/quilmar-crc" "$work" "$runs" <<'PYTHON'
import statistics
import subprocess
import sys
import time

exe, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])


def seconds(*args):
    start = time.perf_counter()
    subprocess.run([exe, *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


image = f"{work}/image-64MiB.bin"
plain, identify, small = [], [], []
for _ in range(runs):
    plain.append(seconds(image))
    identify.append(seconds("--identify", image))
    small.append(seconds("--identify", f"{work}/sample-1MiB.bin"))
p, i, s = (statistics.median(x) for x in (plain, identify, small))
print(f"{'64 MiB, medians of ' + str(runs):28} {'seconds':>8}")
print(f"{'quilmar-crc FILE':28} {p:8.3f}")
print(f"{'quilmar-crc --identify FILE':28} {i:8.3f}")
print(f"ratio --identify / plain: {i / p:.1f}x (goal 3x)")
print(f"--identify on 1 MiB: {s:.3f} s (goal under 1 s)")
PYTHON
