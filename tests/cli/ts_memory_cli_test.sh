#!/bin/sh
# quilmar-crc --ts in little memory whatever the stream: a PAT naming 8,000 PMT PIDs, each with
# 12 bad sections, or each with 253 sections of as many table ids, or each with a private section
# of 4,096 bytes, is checked in at most 32 MiB, in text and in JSON. Native builds without
# sanitizers only: those take more memory than the program.
# Usage: ts_memory_cli_test.sh QUILMAR_CRC
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: run scripts/setup.sh"; exit 1; }

python3 "$(dirname "$0")/many_pids_stream.py" many.ts 8000 12
python3 "$(dirname "$0")/many_pids_stream.py" ids.ts 8000 0 253
python3 "$(dirname "$0")/many_pids_stream.py" long.ts 8000 0 0 1
for case in "many.ts 1" "ids.ts 0" "long.ts 0"; do
    # shellcheck disable=SC2086
    set -- $case
    for mode in --ts "--ts --json"; do
        # shellcheck disable=SC2086
        /usr/bin/time -f %M -o time.out timeout 60 "$exe" $mode "$1" >out 2>err
        expect "$1 $mode: exit status" "$2" "$?"
        # time says the exit status first, then the peak resident set in KiB.
        peak=$(tail -n 1 time.out)
        expect "$1 $mode: at most 32 MiB (peak $peak KiB)" 1 "$((peak <= 32 * 1024))"
    done
done
all_passed
