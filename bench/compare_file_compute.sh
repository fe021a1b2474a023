#!/usr/bin/env bash
# Times a file computation through the program's own routines (bench/file_compute_bench) on a
# 1 GiB page-cached file, for this tree and for an earlier commit built in a tree of its own,
# alternating between the two so that noise hits both alike. Prints the medians of all
# computations and the median of the ratios of neighbouring runs, which holds up best when the
# load of a shared machine changes during the measurement.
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

# Each line: the checksum shown, then the milliseconds of each computation.
: >"$work/this.txt" >"$work/earlier.txt"
for round in $(seq "$rounds"); do
    if ((round % 2)); then order="this earlier"; else order="earlier this"; fi
    for side in $order; do
        if [ "$side" = this ]; then bench=$build/bench/file_compute_bench; else
            bench=$work/earlier-build/bench/file_compute_bench; fi
        "$bench" "$file" "$runs" >>"$work/$side.txt"
    done
done

median() { cut -d' ' -f2- "$1" | tr ' ' '\n' | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
for side in this earlier; do
    if cut -d' ' -f1 "$work/$side.txt" | grep -qv "^$expected\$"; then
        echo "$side tree: checksum differs from Boost.CRC's $expected" >&2
        exit 1
    fi
done
this=$(median "$work/this.txt")
earlier=$(median "$work/earlier.txt")
echo "1 GiB page-cached file, checksum $expected, $((rounds * runs)) computations each, medians:"
printf '  %-12s %8.1f ms\n' "$commit" "$earlier" "this tree" "$this"
# Line n of both files comes from round n, run one right after the other.
ratio=$(paste -d' ' "$work/this.txt" "$work/earlier.txt" | awk -v runs="$runs" '
    function median(first,   n, i, j, v, t) {
        n = 0
        for (i = first; i < first + runs; ++i) v[++n] = $i
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        return v[int((n + 1) / 2)]
    }
    { print median(2) / median(runs + 3) }' | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
awk -v r="$ratio" -v c="$commit" -v a="$this" -v b="$earlier" 'BEGIN {
    printf "  this tree / %s: %.3f (%+.1f %%) over all, %.3f (%+.1f %%) as median of neighbouring runs\n",
        c, a / b, (a / b - 1) * 100, r, (r - 1) * 100 }'
