#!/bin/sh
# quilmar-crc when memory runs out: under a lowered address-space limit an Intel HEX image larger
# than the limit is that file's failure, with a reason and exit status 1, and the next file is
# still done. Native builds without sanitizers only: those reserve more address space than any
# such limit allows.
# Usage: memory_cli_test.sh QUILMAR_CRC
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"
command -v srec_cat >/dev/null || { echo "srec_cat is missing: run scripts/setup.sh"; exit 1; }

head -c 25165824 /dev/zero >big.bin
srec_cat big.bin -binary -o big.hex -intel
printf ':03000000010203F7\n:00000001FF\n' >small.hex
# 20 MB of address space: enough for the program, not for a 24 MiB image.
(ulimit -v 20000 && exec "$exe" --ihex big.hex small.hex) >out 2>err
expect "exit status" 1 "$?"
expect_error "the reason" "quilmar-crc: big.hex: not enough memory to read it"
expect "the next file" "$("$exe" --ihex small.hex)" "$(cat out)"
all_passed
