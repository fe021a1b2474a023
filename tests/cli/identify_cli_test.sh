#!/bin/sh
# quilmar-crc --identify and --trailer as a user runs them: samples whose CRC is stored in the
# common ways (python3's zlib computes CRC-32/ISO-HDLC independently; --insert end stores the
# CRC-32/MPEG-2), a CRC given apart in hex and in decimal, samples that nothing fits, samples
# too short, usage errors, and trailers that match, do not match or cannot be there, one of
# them under a Chinese name.
# Usage: identify_cli_test.sh QUILMAR_CRC [EMULATOR [ARG]...]
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"

# sample FILE BYTES-EXPRESSION: writes the bytes a Python expression gives (zlib and struct at
# hand), e.g. sample a.bin 'data + struct.pack("<I", zlib.crc32(data))' with data defined, and
# crc(poly, init, refin, refout, xorout, data), any CRC-32 bit by bit, and noise(seed, count) for
# data of its own.
sample() {
    /usr/bin/python3 -c "
import random, struct, sys, zlib
def noise(seed, count): return random.Random(seed).randbytes(count)
def swap16(b): return b''.join(b[i:i + 2][::-1] for i in range(0, len(b), 2))
def bits(value, count): return int(format(value, '0%db' % count)[::-1], 2)
def crc(poly, init, refin, refout, xorout, data):
    c = init
    for byte in data:
        c ^= (bits(byte, 8) if refin else byte) << 24
        for _ in range(8):
            c = ((c << 1) ^ poly if c & 0x80000000 else c << 1) & 0xFFFFFFFF
    return (bits(c, 32) if refout else c) ^ xorout
data = bytes((i * 7 + len(sys.argv[1])) % 251 for i in range(int(sys.argv[3])))
open(sys.argv[1], 'wb').write($2)" "$1" "$2" "${3:-1000}"
}

# --- What fits ---
# 1000 and 77 bytes of data: lengths of unlike parity share no layout of swapped words.
sample iso1.bin 'data + struct.pack("<I", zlib.crc32(data))' 1000
sample iso2.bin 'data + struct.pack("<I", zlib.crc32(data))' 77
run "ISO-HDLC little-endian at the end of two samples" 0 "CRC-32/ISO-HDLC  stored little-endian in the last 4 bytes  covers all other bytes
1 combination fits (1020 combinations tried)" --identify iso1.bin iso2.bin
expect_error "two samples: no warning" ""

sample spi.bin 'swap16(data) + struct.pack("<I", zlib.crc32(data))' 600
sample spi2.bin 'swap16(data) + struct.pack("<I", zlib.crc32(data))' 100
run "ISO-HDLC over data a 16-bit transfer swapped" 0 "CRC-32/ISO-HDLC  stored little-endian in the last 4 bytes  covers all other bytes, as 16-bit words with their bytes swapped
1 combination fits (1860 combinations tried)" --identify spi.bin spi2.bin

# Samples of several MiB go to the scan in gathered updates, on every core there is: the words
# of the swapped layouts fall across the updates' ends.
sample big1.bin 'struct.pack(">I", zlib.crc32(swap16(data))) + data' 5242886
sample big2.bin 'struct.pack(">I", zlib.crc32(swap16(data))) + data' 3145730
run "samples of several MiB" 0 "CRC-32/ISO-HDLC  stored big-endian in the first 4 bytes  covers all other bytes, as 16-bit words with their bytes swapped
1 combination fits (1800 combinations tried)" --identify big1.bin big2.bin

sample head.bin 'struct.pack(">I", zlib.crc32(data[3:])) + data' 300
sample head2.bin 'struct.pack(">I", zlib.crc32(data[3:])) + data' 50
run "a CRC first, over all but a 3-byte header" 0 "CRC-32/ISO-HDLC  stored big-endian in the first 4 bytes  covers all other bytes but the first 3
1 combination fits (1560 combinations tried)" --identify head.bin head2.bin

sample image.bin 'data' 4096
run "--insert end --endian little writes an image" 0 "18CED5F5  image.bin" \
    --insert end --endian little -o image-crc.bin image.bin
run "a device image: CRC-32/MPEG-2 little-endian at its end" 0 "CRC-32/MPEG-2  stored little-endian in the last 4 bytes  covers all other bytes
1 combination fits (1860 combinations tried)" --identify image-crc.bin
expect_error "one sample: the warning" "quilmar-crc: warning: with one sample, a fit may be a coincidence: random data fits one of 1860 combinations with a chance of about 1 in 2309122; a second sample settles it"

run "a CRC apart, polynomial 04C11DB7 with start 0" 0 "width=32 poly=0x04c11db7 init=0x00000000 refin=false refout=false xorout=0x00000000 check=0x89a1897f  given apart  covers all bytes
1 combination fits (450 combinations tried)" --identify --hex 313233343536373839 --crc 89A1897F
for value in 3421780262 0xCBF43926 "CB F4 39 26" cbf43926; do
    run "--crc $value" 0 "CRC-32/ISO-HDLC  given apart  covers all bytes
1 combination fits (450 combinations tried)" --identify --crc "$value" --hex 313233343536373839
done
run "--crc, bytes reversed" 0 "CRC-32/ISO-HDLC  given apart, bytes reversed  covers all bytes
1 combination fits (450 combinations tried)" --identify --crc 2639F4CB --hex 313233343536373839
run "samples as --hex, repeated" 0 "CRC-32/ISCSI  stored little-endian in the last 4 bytes  covers all other bytes
1 combination fits (240 combinations tried)" \
    --identify --hex "31 32 33 34 35 36 37 38 39 83 92 06 E3" --hex "61 62 63 64 31 0A C8 92"

# --- Solved: a polynomial outside the catalogue, a start of its own ---
# Three samples of one length give the polynomial, a fourth of another the start.
own='(lambda d: d + struct.pack(">I", crc(0x741B8CD7, 0x12345678, False, False, 0, d)))'
sample own1-other.bin "$own(noise(1, 1040))"
for i in 2 3 4; do
    sample "own$i.bin" "$own(noise($i, 2040))"
done
solved="width=32 poly=0x741b8cd7 init=0x12345678 refin=false refout=false xorout=0x00000000 check=0x2a91d8cf residue=0x00000000  stored big-endian in the last 4 bytes  covers all other bytes"
run "a model outside the catalogue, solved" 0 "$solved
0 combinations fit (1860 combinations tried)
1 solved model fits (2729 solutions tried)" --identify own2.bin own3.bin own4.bin own1-other.bin
expect_error "solved: the chance of a coincidence" "quilmar-crc: warning: a solved model may be a coincidence: random data gives one among the 2729 solutions tried with a chance of about 1 in 3147649; another sample settles it"

# Start 0 with the final XOR that start 0x12345678 adds over 2040 bytes.
run "three of one length: any start" 1 "width=32 poly=0x741b8cd7 init=0x00000000 refin=false refout=false xorout=0x41816ed7 check=0x49db5f40 residue=0x959f4754  any start, each with a final XOR of its own  stored big-endian in the last 4 bytes  covers all other bytes
0 combinations fit (1860 combinations tried)
1 solved model fits (2729 solutions tried)" --identify own2.bin own3.bin own4.bin
expect_error_line "three of one length: what is missing" "quilmar-crc: 3 samples of one length give the polynomial but cannot tell start from final XOR: add a sample of another length"
run "two of different lengths" 1 "No CRC-32 model fits these samples (1860 combinations tried)" --identify own2.bin own1-other.bin
expect_error "two of different lengths: what is missing" "quilmar-crc: no two samples of the same length: add one"
run "one pair of one length" 1 "No CRC-32 model fits these samples (1860 combinations tried)" --identify own2.bin own3.bin own1-other.bin
expect_error "one pair of one length: what is missing" "quilmar-crc: 2 samples of one length leave too many polynomials: add a third sample of that length"

mpeg='(lambda d: d + struct.pack("<I", crc(0x04C11DB7, 0xA5A5A5A5, False, False, 0, d)))'
sample mpeg-start1.bin "$mpeg(noise(5, 300))"
sample mpeg-start2.bin "$mpeg(noise(6, 300))"
run "a catalogue polynomial, two of one length" 1 "width=32 poly=0x04c11db7 init=0x00000000 refin=false refout=false xorout=0x3eed0344 check=0xb74c8a3b residue=0xd88646ff  any start, each with a final XOR of its own  stored little-endian in the last 4 bytes  covers all other bytes
0 combinations fit (1860 combinations tried)
1 solved model fits (2232 solutions tried)" --identify mpeg-start1.bin mpeg-start2.bin
expect_error_line "a catalogue polynomial: what is missing" "quilmar-crc: 2 samples of one length give the polynomial but cannot tell start from final XOR: add a sample of another length"

# Samples too long to hold: a catalogue polynomial with a start of its own, on the registers.
iso_start='(lambda d: d + struct.pack("<I", crc(0x04C11DB7, 0x12345678, True, True, 0, d)))'
for n in 5000 6000 7000; do
    sample "long$n.bin" "$iso_start(noise($n, $n))"
done
run "long samples, a catalogue polynomial with its own start" 0 "width=32 poly=0x04c11db7 init=0x12345678 refin=true refout=true xorout=0x00000000 check=0xf0748bce residue=0x00000000  stored little-endian in the last 4 bytes  covers all other bytes
0 combinations fit (1860 combinations tried)
1 solved model fits (2232 solutions tried)" --identify long5000.bin long6000.bin long7000.bin
head -c 5000 /dev/urandom >long-random1.bin
head -c 5000 /dev/urandom >long-random2.bin
head -c 5000 /dev/urandom >long-random3.bin
run "long random samples" 1 "No CRC-32 model fits these samples (1860 combinations tried)" \
    --identify long-random1.bin long-random2.bin long-random3.bin
expect_error "long random samples: what is missing" "quilmar-crc: samples over 4096 bytes are solved with the catalogue's polynomials only: add samples of at most 4096 bytes for any other"

crc --identify --json own2.bin own3.bin own4.bin own1-other.bin
expect "--json: exit status" 0 "$status"
expect "--json: the document" "0 1 0x741b8cd7 0x12345678 0 last False 0 1 None 1860 2729" "$(/usr/bin/python3 -c '
import json
d = json.load(open("out"))
f = d["solved_fits"][0]
m, l = f["model"], f["layout"]
print(len(d["catalogue_fits"]), len(d["solved_fits"]), m["poly"], m["init"], f["free_start_bits"],
      l["place"], l["little_endian"], l["header"], l["word_size"], d["missing"],
      d["combinations_tried"], d["solutions_tried"])')"
crc --identify --json iso1.bin iso2.bin
expect "--json: a catalogue fit" "CRC-32/ISO-HDLC True 0 None" "$(/usr/bin/python3 -c '
import json
d = json.load(open("out"))
f = d["catalogue_fits"][0]
print(f["model"]["name"], f["layout"]["little_endian"], len(d["solved_fits"]), d["missing"])')"
crc --identify --json own2.bin own3.bin own4.bin
expect "--json: what is missing" "1 32 3 samples of one length give the polynomial but cannot tell start from final XOR: add a sample of another length" "$(/usr/bin/python3 -c '
import json
d = json.load(open("out"))
print(d["solved_fits"][0]["free_start_bits"] and 1, d["solved_fits"][0]["free_start_bits"], d["missing"])')"

# --- What does not ---
sample noise.bin 'data' 100
run "nothing fits" 1 "No CRC-32 model fits these samples (1860 combinations tried)" --identify noise.bin
expect_error "nothing fits: no warning" ""
run "one sample fits, the other does not" 1 "No CRC-32 model fits these samples (1860 combinations tried)" \
    --identify iso1.bin noise.bin
printf 1234 >four.bin
for i in 1 2 3; do
    head -c 2000 /dev/urandom >"random$i.bin"
done
head -c 3000 /dev/urandom >random4.bin
run "random data: nothing solves it either" 1 "No CRC-32 model fits these samples (1860 combinations tried)" \
    --identify random1.bin random2.bin random3.bin random4.bin
expect_error "random data: nothing is missing" ""
run "a sample of 4 bytes" 1 "" --identify four.bin iso1.bin
expect_error "a sample of 4 bytes" "quilmar-crc: four.bin: 4 bytes cannot hold data and a 4-byte CRC (give a CRC apart with --crc VALUE)"
run "a sample that cannot be read" 1 "" --identify missing.bin
# The reason is the system's own text, in the system's language.
expect "a sample that cannot be read: standard error" "quilmar-crc: missing.bin: " "$(cut -c1-26 err)"
run "hex digits that --hex refuses" 2 "" --identify --hex 12x4

# --- --trailer ---
cp image-crc.bin 固件.bin
run "--trailer le: the image" 0 "固件.bin: OK" --trailer le 固件.bin
run "--trailer be: the image, read the other way" 1 "固件.bin: FAILED (computed 18CED5F5, stored F5D5CE18)" \
    --trailer be 固件.bin
expect_error "--trailer be: why" "quilmar-crc: 固件.bin: computed 18CED5F5, expected F5D5CE18, which is its CRC-32/MPEG-2 bytes reversed"
printf ab >ab
run "--trailer: several files, one short" 1 "image-crc.bin: OK
four.bin: FAILED (computed FFFFFFFF, stored 34333231)
ab: FAILED too short" --trailer le image-crc.bin four.bin ab
expect_error "--trailer: a short file" "quilmar-crc: four.bin: computed FFFFFFFF, expected 34333231, which matches no related checksum
quilmar-crc: ab: 2 bytes: too short to hold a 4-byte checksum at its end"

# --- Usage errors ---
for args in "--identify --crc 1 iso1.bin iso2.bin" "--crc 1 iso1.bin" "--identify --crc 4294967296 iso1.bin" \
    "--identify --crc 0x iso1.bin" "--hex 00 --hex 11" "--identify --related iso1.bin" \
    "--identify --stm32 iso1.bin" "--identify --trailer be iso1.bin" "--trailer xe iso1.bin" \
    "--trailer be --hex 0011223344" "--trailer be --expect 1 iso1.bin"; do
    # shellcheck disable=SC2086
    run "usage: $args" 2 "" $args
done

all_passed
