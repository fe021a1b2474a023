#!/usr/bin/env bash
# Runs the Windows test suites N times in a row, 64-bit and 32-bit, each run in both code pages
# (936 and 1252), to find what fails only now and then. Nothing is retried: a run counts as it
# ended. Prints one line per run and then the runs, failures, hangs (tests ended by their time
# limit) and the slowest run of each build. Every run's output is kept in build/soak/. A PATTERN
# runs only the tests whose names it matches (ctest -R), to soak a few suites many times.
# Usage: soak-windows-tests.sh [N [PATTERN]]   (N = 10 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
only=()
[ -z "${2:-}" ] || only=(-R "$2")
presets=(windows-x64 windows-x86)
logs=build/soak
rm -rf "$logs"
mkdir -p "$logs"

bash scripts/setup.sh
for preset in "${presets[@]}"; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

declare -A failures hangs slowest slowest_run
for preset in "${presets[@]}"; do
    failures[$preset]=0 hangs[$preset]=0 slowest[$preset]=0 slowest_run[$preset]=-
done

for run in $(seq 1 "$runs"); do
    for preset in "${presets[@]}"; do
        log=$logs/$preset-$run.log
        start=$SECONDS
        status=0
        xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
            ctest --preset "$preset" "${only[@]}" >"$log" 2>&1 || status=$?
        seconds=$((SECONDS - start))
        if [ "$seconds" -gt "${slowest[$preset]}" ]; then
            slowest[$preset]=$seconds slowest_run[$preset]=$run
        fi
        if [ "$status" -eq 0 ]; then
            echo "run $run, $preset: passed in $seconds s"
            continue
        fi
        failures[$preset]=$((failures[$preset] + 1))
        # ctest lists the failed tests at its end; a test that hung was ended by its time limit.
        failed=$(sed -n 's/^\s*[0-9]* - \(\S*\) (.*)$/\1/p' "$log" | sort -u | tr '\n' ' ')
        hung=$({
            sed -n 's/^FAILED: \([^:]*\): it did not end within its time limit.*/\1/p' "$log"
            sed -n 's/^\s*[0-9]* - \(\S*\) (Timeout)$/\1/p' "$log"
        } | sort -u | tr '\n' ' ')
        [ -z "$hung" ] || hangs[$preset]=$((hangs[$preset] + 1))
        echo "run $run, $preset: FAILED in $seconds s: ${failed:-see $log}${hung:+ (hung: $hung)}"
    done
done

echo
for preset in "${presets[@]}"; do
    echo "$preset: $runs runs, ${failures[$preset]} failed, ${hangs[$preset]} with a hang;" \
        "slowest: run ${slowest_run[$preset]}, ${slowest[$preset]} s"
done
total_failures=0
for preset in "${presets[@]}"; do total_failures=$((total_failures + failures[$preset])); done
[ "$total_failures" -eq 0 ]
