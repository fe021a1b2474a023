#!/usr/bin/env bash
# Measures the checksum engine and quilmar-crc side by side with other tools, in one run, and
# prints the tables with ratios and the targets they meet. Timings are medians of RUNS runs.
#   bash bench/compare.sh            (BUILD_DIR=build/native RUNS=5 by default)
# Needs about 4 GiB free in TMPDIR for the generated files, which it removes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build/native}
runs=${RUNS:-5}
python=/usr/bin/python3  # Debian's python3-crcmod is installed for the system interpreter
work=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --preset native -B "$build" >/dev/null
cmake --build "$build" --target quilmar-crc engine_bench boost_crc_file table_loop_file >/dev/null
crc=$build/quilmar-crc

echo "CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(nproc) cores"
echo

# Engine: medians of interleaved repetitions, so that noise hits every entry alike.
"$build/bench/engine_bench" --benchmark_filter='/(1048576|268435456)$' \
    --benchmark_repetitions="$runs" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$work/engine.json" >/dev/null
"$python" bench/report.py engine "$work/engine.json"
echo

# Tools on the same 1 GiB file, read once beforehand so that it sits in the page cache.
file=$work/random-1GiB.bin
head -c 1G /dev/urandom >"$file"
cat "$file" >/dev/null
expected=$("$build/bench/boost_crc_file" "$file")
for check in "$("$crc" "$file" | cut -d' ' -f1)" "$("$build/bench/table_loop_file" "$file")" \
    "$("$python" bench/crcmod_file.py "$file")"; do
    if [ "$check" != "$expected" ]; then
        echo "checksums differ: $check, Boost.CRC $expected" >&2
        exit 1
    fi
done
echo "1 GiB file: checksum $expected from quilmar-crc, Boost.CRC, crcmod and the table loop"
# hyperfine -N runs each command without a shell and sends its output to /dev/null, so the
# cat entry is exactly "cat FILE > /dev/null".
hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$work/tools.json" \
    -n quilmar-crc "$crc $file" \
    -n "GNU cksum" "cksum $file" \
    -n "Boost.CRC crc_optimal" "$build/bench/boost_crc_file $file" \
    -n "crcmod (python3)" "$python bench/crcmod_file.py $file" \
    -n "table loop" "$build/bench/table_loop_file $file" \
    -n "cat > /dev/null" "cat $file" >/dev/null
"$python" bench/report.py tools "$work/tools.json"
echo

# Peak memory on a 3 GiB file, whose checksum Boost.CRC confirms.
large=$work/random-3GiB.bin
cat "$file" "$file" "$file" >"$large"
rm "$file"
/usr/bin/time -v "$crc" "$large" >"$work/large.out" 2>"$work/large.time"
large_expected=$("$build/bench/boost_crc_file" "$large")
[ "$(cut -d' ' -f1 "$work/large.out")" = "$large_expected" ] ||
    { echo "3 GiB checksum differs from Boost.CRC's $large_expected" >&2; exit 1; }
"$python" bench/report.py memory "$work/large.time"
