#!/usr/bin/env bash
# Times a file computation through the program's own routines (bench/file_compute_bench) on a
# 1 GiB page-cached file, for this tree and for an earlier commit built in a tree of its own,
# alternating between the two so that noise hits both alike. Prints, for wall time and for the
# processor time of all threads, the medians and the median of the ratios of neighbouring
# runs, which holds up best when the load of a shared machine changes while it measures.
#   bash bench/compare_file_compute.sh [COMMIT]   (f1c9430 by default; ROUNDS=15 RUNS=3)
# Needs 1 GiB free in TMPDIR, which it frees at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

commit=${1:-f1c9430}
rounds=${ROUNDS:-15}
runs=${RUNS:-3}
build=${BUILD_DIR:-build/native}
work=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-file-compute.XXXXXX")
cleanup() {
    git worktree remove --force "$work/earlier" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cmake --preset native -B "$build" >/dev/null
cmake --build "$build" --target file_compute_bench boost_crc_file >/dev/null

# The earlier tree gets the same bench program, built with the same preset.
git worktree add --detach --quiet "$work/earlier" "$commit"
cp bench/file_compute_bench.cpp "$work/earlier/bench/"
if ! grep -q file_compute_bench "$work/earlier/bench/CMakeLists.txt"; then
    printf '%s\n' 'add_executable(file_compute_bench file_compute_bench.cpp)' \
        'target_link_libraries(file_compute_bench PRIVATE quilmar_app quilmar_runtime_console)' \
        >>"$work/earlier/bench/CMakeLists.txt"
fi
(cd "$work/earlier" && cmake --preset native -B "$work/earlier-build" >/dev/null)
cmake --build "$work/earlier-build" --target file_compute_bench >/dev/null

file=$work/random-1GiB.bin
head -c 1G /dev/urandom >"$file"
cat "$file" >/dev/null
expected=$("$build/bench/boost_crc_file" "$file")

# Each line: the checksum shown, then "wall,processor" milliseconds of each computation.
: >"$work/this.txt" >"$work/earlier.txt"
for round in $(seq "$rounds"); do
    if ((round % 2)); then order="this earlier"; else order="earlier this"; fi
    for side in $order; do
        if [ "$side" = this ]; then bench=$build/bench/file_compute_bench; else
            bench=$work/earlier-build/bench/file_compute_bench; fi
        "$bench" "$file" "$runs" >>"$work/$side.txt"
    done
done

/usr/bin/python3 - "$work/this.txt" "$work/earlier.txt" "$expected" "$commit" <<'PYTHON'
import statistics
import sys

this_file, earlier_file, expected, commit = sys.argv[1:]


def rounds(path):
    """Per round (line): the wall times and the processor times."""
    result = []
    for line in open(path):
        checksum, *pairs = line.split()
        if checksum != expected:
            sys.exit(f"{path}: checksum {checksum}, Boost.CRC says {expected}")
        times = [tuple(map(float, pair.split(","))) for pair in pairs]
        result.append(([wall for wall, _ in times], [cpu for _, cpu in times]))
    return result


this, earlier = rounds(this_file), rounds(earlier_file)
print(f"1 GiB page-cached file, checksum {expected}, "
      f"{sum(len(r[0]) for r in this)} computations each (ms, medians):")
print(f"  {'':16}{commit:>10}{'this tree':>11}{'ratio':>8}{'neighbours':>12}")
for kind, name in ((0, "wall time"), (1, "processor time")):
    a = statistics.median(t for r in this for t in r[kind])
    b = statistics.median(t for r in earlier for t in r[kind])
    pairs = statistics.median(
        statistics.median(x[kind]) / statistics.median(y[kind]) for x, y in zip(this, earlier))
    print(f"  {name:16}{b:10.1f}{a:11.1f}{a / b:8.3f}{pairs:12.3f}")
PYTHON
