#!/bin/sh
# Every mode whose checksums join from chunks read apart, on standard input from a pipe that a
# slow writer feeds in writes of odd sizes: the same standard output (with "-" for the file's
# name), standard error and exit status as the file read by name. An empty file, one that ends
# mid-chunk, one of whole chunks.
# Usage: piped_input_cli_test.sh QUILMAR_CRC [EMULATOR [ARG]...]
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"

# feed.py FILE SEED: the file's bytes on standard output, in writes of 1 to 100,000 bytes with a
# pause now and then, until the reader has had enough (a span).
cat >feed.py <<'PY'
import os, random, sys, time
data = open(sys.argv[1], "rb").read()
rng = random.Random(int(sys.argv[2]))
try:
    while data:
        written = os.write(1, data[:rng.randint(1, 100000)])
        data = data[written:]
        if rng.randint(0, 15) == 0:
            time.sleep(0.001)
except BrokenPipeError:
    pass
PY

: >empty.bin
head -c 1000000 /dev/urandom >raw.bin
./run.sh --insert end -o odd.bin raw.bin >/dev/null
head -c $((3 * 262144 - 4)) /dev/urandom >raw.bin
./run.sh --insert end -o whole.bin raw.bin >/dev/null

seed=0
for file in empty.bin odd.bin whole.bin; do
    checksum=$(./run.sh "$file" | cut -d' ' -f1)
    for mode in "" "--tag" "--related" "--expect $checksum" "--expect 12345678" "--stm32 --pad FF" \
        "--stm32" "--trailer be" "--range 1001:600003"; do
        seed=$((seed + 1))
        ./run.sh $mode "$file" >named.raw 2>named.err
        named_status=$?
        sed -i "s|$file|-|g" named.raw named.err
        /usr/bin/python3 feed.py "$file" $seed | ./run.sh $mode - >piped.out 2>piped.err
        piped_status=$?
        expect "$file $mode: standard output" "$(cat named.raw)" "$(cat piped.out)"
        expect "$file $mode: standard error" "$(cat named.err)" "$(cat piped.err)"
        expect "$file $mode: exit status" "$named_status" "$piped_status"
    done
done

all_passed
