#!/bin/sh
# quilmar-crc on firmware images, run as a build script would run it, on every build: the STM32
# word order, Intel HEX and S-record images with gaps, unordered records and extended addresses,
# range and fill, broken files, the checksum written into each format, and --expect and
# --related on an image. srec_cat reads and
# writes the same files independently: it makes the fixtures, fills images into plain binaries
# to compare with, and reads back what quilmar-crc writes. A checksum stored big-endian right
# after the data it covers makes the CRC-32/MPEG-2 of both together 0.
# Usage: firmware_cli_test.sh QUILMAR_CRC [EMULATOR [ARG]...]
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"
command -v srec_cat >/dev/null || { echo "srec_cat is missing: run scripts/setup.sh"; exit 1; }

# The checksum field of quilmar-crc's line for a plain file.
plain() { crc "$1" && cut -d' ' -f1 out; }

# filled IN FORMAT FILL START OUT: srec_cat's image of IN, gaps filled, as a binary from START.
filled() {
    srec_cat '(' "$1" "$2" -fill "$3" -over "$1" "$2" ')' -offset "-$4" -o "$5" -binary 2>/dev/null
}

# Bytes: a counter, so that every word differs.
bytes() { awk -v n="$1" -v seed="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%c", (i * 7 + seed) % 251 + 1 }'; }

# --- The STM32 word order ---
printf 12345678 >w8
printf 123456789 >w9
run "STM32: two words" 0 "FEFC54F9  w8" --stm32 w8
run "STM32: a tail without a pad" 1 "" --stm32 w9
expect_error "STM32: a tail without a pad" "quilmar-crc: w9: 9 bytes do not make whole 32-bit words: say how the firmware pads the last word with --pad BYTE (for instance --pad FF)"
run "STM32: a tail padded with FF" 0 "D9020D98  w9" --stm32 --pad FF w9
run "STM32: a tail padded with 00" 0 "AFF19057  w9" --stm32 --pad 00 w9
bytes 1000 3 >k1
srec_cat k1 -binary -stm32-b-e 1000 -o k1.ref -binary
run "STM32: srec_cat's STM32 CRC" 0 "$(tail -c 4 k1.ref | od -An -tx1 | tr -d ' \n' | tr a-f A-F | sed 's/^0*//')  k1" --stm32 k1

# --- Intel HEX: pieces at 0x08010000, then 0x08000000 and 0x08000100: records out of order,
# extended linear addresses, two gaps ---
bytes 40 1 >p1
bytes 100 2 >p2
bytes 20 3 >p3
srec_cat p1 -binary -offset 0x08010000 -o a.hex -intel
srec_cat p2 -binary -offset 0x08000000 p3 -binary -offset 0x08000100 -o b.hex -intel
{ grep -v '^:00000001' a.hex; cat b.hex; } >fw.hex
filled fw.hex -intel 0xFF 0x08000000 fw.bin
fw_sum=$(plain fw.bin)
run "Intel HEX: the image with gaps filled with FF" 0 "$fw_sum  fw.hex" --ihex fw.hex
expect_error "Intel HEX: the note on what was filled" "quilmar-crc: fw.hex: span 0x08000000:0x08010028: filled 2 gaps, $((0x10028 - 160)) bytes of FF"

srec_cat fw.hex -intel -fill 0x00 0x07FFFFF0 0x08000110 -crop 0x07FFFFF0 0x08000110 -offset -0x07FFFFF0 \
    -o r.bin -binary 2>/dev/null
run "Intel HEX: a range past the data, filled with 00" 0 "$(plain r.bin)  fw.hex" \
    --ihex --range 0x07FFFFF0:134218000 --fill 00 fw.hex
expect_error "Intel HEX: range and fill" "quilmar-crc: fw.hex: span 0x07FFFFF0:0x08000110: filled 2 gaps, 172 bytes of 00"

run "Intel HEX: STM32 words of the image" 0 "$(crc --stm32 fw.bin; cut -d' ' -f1 out)  fw.hex" --stm32 --ihex fw.hex

# --- S-records: S3 records high, S1 records low, out of order ---
srec_cat p1 -binary -offset 0x01000000 -o a.srec -execution-start-address=0x01000000
srec_cat p2 -binary -offset 0x100 -o b.srec -address-length=2
{ grep '^S3' a.srec; grep '^S1' b.srec; grep '^S7' a.srec; } >fw.srec
filled fw.srec -motorola 0x5A 0x100 srec.bin
srec_sum=$(plain srec.bin)
run "S-records: S1 and S3 with a gap filled with 5A" 0 "$srec_sum  fw.srec" --srec --fill 5A fw.srec
expect_error "S-records: the note" "quilmar-crc: fw.srec: span 0x00000100:0x01000028: filled 1 gap, $((0x01000000 - 0x164)) bytes of 5A"

# --- Broken files: the line is named, nothing is printed for them, the others are done ---
sed '3s/..$/00/' fw.hex >bad.hex
run "a broken record among good files" 1 "$fw_sum  fw.hex" --ihex bad.hex fw.hex
expect "a broken record: standard error" "quilmar-crc: bad.hex:3: the record's checksum does not add up" "$(grep bad.hex err)"
grep -v '^S7' fw.srec >noend.srec
run "an S-record file without an end record" 1 "" --srec noend.srec
expect_error "no end record" "quilmar-crc: noend.srec:$(wc -l <noend.srec | tr -d ' '): the file ends without an end record"

# --- A gap of almost 4 GiB costs nothing ---
printf 'AB' >lo
printf 'CD' >hi
srec_cat lo -binary hi -binary -offset 0xFFFFFFFE -o huge.hex -intel
crc --ihex huge.hex
expect "a gap of almost 4 GiB: exit status" 0 "$status"
expect_error "a gap of almost 4 GiB" "quilmar-crc: huge.hex: span 0x00000000:0x100000000: filled 1 gap, 4294967292 bytes of FF"

# --- The checksum written into a binary ---
cp fw.bin fw.bin.before
run "binary: the checksum appended" 0 "$fw_sum  fw.bin" --insert end -o out.bin fw.bin
run "binary: data and checksum give 0" 0 "0  out.bin" out.bin
expect "binary: the input is untouched" "" "$(cmp fw.bin fw.bin.before)"
run "binary: STM32 words, the value stored little-endian" 0 "FEFC54F9  w8" \
    --stm32 --insert end --endian little -o s.bin w8
run "binary: STM32 words and their value give 0" 0 "0  s.bin" --stm32 s.bin
bytes 1000 3 >k2
srec_cat k2 -binary -stm32-l-e 1000 -o k2.ref -binary
crc --stm32 --insert 1000 --endian little -o k2.out k2
expect "binary: srec_cat stores the STM32 value the same way" "" "$(cmp k2.ref k2.out)"
run "binary: an offset past the end is reached with fill" 0 "49E3C2FB  w8" --insert 12 --fill 00 -o gap.bin w8
expect "binary: the fill before the checksum" "3132333435363738 00000000 49e3c2fb" \
    "$(od -An -tx1 gap.bin | tr -d ' \n' | sed 's/\(.\{16\}\)\(.\{8\}\)/\1 \2 /')"
# A placeholder inside a binary, left out of the range: overwritten, every other byte kept.
srec_cat p2 -binary -fill 0xFF 0x64 0x68 p3 -binary -offset 0x68 -o ph.bin -binary
run "binary: a placeholder inside the file" 0 "$(plain p2)  ph.bin" \
    --range 0:0x64 --insert 0x64 -o ph.bin.out ph.bin
run "binary: the placeholder holds the checksum" 0 "0  ph.bin.out" --range 0:0x68 ph.bin.out
tail -c +105 ph.bin >ph.tail
tail -c +105 ph.bin.out >ph.out.tail
expect "binary: the bytes after the placeholder" "$(wc -c <ph.bin)" "$(wc -c <ph.bin.out)"
expect "binary: the bytes after the placeholder kept" "" "$(cmp ph.tail ph.out.tail)"
run "binary: a range past the end is all fill" 0 "0  w8" --range 0x20:0x24 w8
expect_error "binary: a range past the end" "quilmar-crc: w8: span 0x00000020:0x00000024: filled 1 gap, 4 bytes of FF"
# Runs of zeros may be left as holes in OUT: its length and bytes are still the whole file's.
truncate -s 16M hole.bin && printf AB >>hole.bin
run "binary: a sparse file" 0 "$(plain hole.bin)  hole.bin" --insert end -o hole.out hole.bin
run "binary: a sparse file and its checksum give 0" 0 "0  hole.out" hole.out
truncate -s 1M zeros.bin
truncate -s 4 z4
run "binary: a placeholder among zeros" 0 "$(plain z4)  zeros.bin" \
    --range 0:4 --insert 4 -o zeros.out zeros.bin
expect "binary: the zeros after it" "$(wc -c <zeros.bin)" "$(wc -c <zeros.out)"
run "binary: the placeholder among zeros holds the checksum" 0 "0  zeros.out" --range 0:8 zeros.out
crc --range 2:6 w8
from_file=$(cat out)
./run.sh --range 2:6 - <w8 >out 2>err
expect "binary: a range of standard input" "$from_file" "$(tr -d '\r' <out | sed 's/  -$/  w8/')"

# --- The checksum written into Intel HEX and S-records, read back by srec_cat ---
run "Intel HEX: the checksum after the image" 0 "$fw_sum  fw.hex" --ihex --insert end -o out.hex fw.hex
filled out.hex -intel 0xFF 0x08000000 out.hex.bin
run "Intel HEX: what srec_cat reads gives 0" 0 "0  out.hex.bin" out.hex.bin
grep -v '^:00000001' fw.hex >fw.noend
expect "Intel HEX: the records before it are kept" "" "$(head -n "$(wc -l <fw.noend)" out.hex | diff fw.noend -)"

run "S-records: the checksum after the image" 0 "$srec_sum  fw.srec" --srec --fill 5A --insert end -o out.srec fw.srec
filled out.srec -motorola 0x5A 0x100 out.srec.bin
run "S-records: what srec_cat reads gives 0" 0 "0  out.srec.bin" out.srec.bin
srec_cat p2 -binary -offset 0x100 -o counted.srec -address-length=2 -enable=data-count -execution-start-address=0
crc --srec --insert end -o counted.out counted.srec
srec_cat counted.out -o /dev/null 2>srec.err
expect "S-records: the count record counts the new record" "0" "$?$(cat srec.err)"

# A placeholder the linker reserved at 0x08000064, left out of the range and then overwritten.
srec_cat p2 -binary -offset 0x08000000 -fill 0xFF 0x08000064 0x08000068 -o ph.hex -intel
crc --ihex --range 0x08000000:0x08000064 --insert 0x08000064 -o ph.out ph.hex
expect "Intel HEX: a placeholder overwritten in its record" "$(wc -l <ph.hex)" "$(wc -l <ph.out)"
run "Intel HEX: the placeholder holds the checksum" 0 "0  ph.out" --ihex ph.out

printf old >replaced
run "an OUT that was there is replaced" 0 "49E3C2FB  w8" --insert end -o replaced w8
run "the replaced OUT" 0 "0  replaced" replaced

# --- Insertion errors leave no output; an OUT there before stays as it was ---
printf old >kept
run "the checksum inside the span" 1 "" --ihex --insert 0x08000010 -o kept fw.hex
expect "the checksum inside the span: standard error" "quilmar-crc: fw.hex: the checksum's 4 bytes at 0x08000010 would lie inside the checksummed span 0x08000000:0x08010028" "$(tail -n 1 err)"
run "OUT is the input" 1 "" --insert end -o ./fw.bin fw.bin
expect_error "OUT is the input" "quilmar-crc: fw.bin: -o names the input file: write the result to another file"
run "a broken input" 1 "" --ihex --insert end -o kept bad.hex
run "OUT in a missing folder" 1 "" --insert end -o missing/out.bin fw.bin
expect "errors: OUT as it was" "old" "$(cat kept)"
expect "errors: the input untouched" "" "$(cmp fw.bin fw.bin.before)"
expect "errors: nothing half written" "" "$(ls | grep tmp)"

# --- With --expect and --related ---
run "--expect on an image" 0 "fw.hex: OK" --ihex --expect "$fw_sum" fw.hex
run "--expect on STM32 words" 1 "w8: FAILED" --stm32 --expect 376E6E7 w8
expect_error "--expect on STM32 words" "quilmar-crc: w8: computed FEFC54F9 over STM32 words, expected 376E6E7"
crc --ihex --related fw.hex
expect "--related on an image: the CRC-32/MPEG-2 line" "$fw_sum  CRC-32/MPEG-2  fw.hex" "$(head -n 1 out)"

# --- Faults an outside test found ---
# Under an extended segment address an offset past FFFF wraps to the segment's start, as srec_cat
# reads it.
printf ':020000021000EC\n:10FFF800000102030405060708090A0B0C0D0E0F81\n:00000001FF\n' >seg.hex
filled seg.hex -intel 0xFF 0x10000 seg.bin
run "Intel HEX: a segment offset past FFFF" 0 "$(plain seg.bin)  seg.hex" --ihex seg.hex
printf 'S1050010AABB85\nS5030005F7\nS9030000FC\n' >short.srec
run "S-records: a count that misses records" 1 "" --srec short.srec
expect_error "S-records: a count that misses records" "quilmar-crc: short.srec:2: the count record says 5 data records, the file holds 1"
printf '1\n2\r\n' >nl.bin
crc --insert end -o nl.ref nl.bin
./run.sh --insert end -o - nl.bin >nl.out 2>nl.err
expect "-o -: the image on standard output" "" "$(cmp nl.ref nl.out)"
expect "-o -: the checksum line on standard error" "$(plain nl.bin)  nl.bin" "$(tr -d '\r' <nl.err)"
./run.sh --ihex --insert end -o - fw.hex >hex.out 2>err
crc --ihex --insert end -o hex.ref fw.hex
expect "-o -: records on standard output" "" "$(cmp hex.ref hex.out)"
./run.sh --range 0:0x64 --insert 0x64 -o - ph.bin >ph.stdout 2>err
expect "-o -: a placeholder overwritten on standard output" "" "$(cmp ph.bin.out ph.stdout)"
run "-o '': a usage error" 2 "" --insert end -o "" w8
if [ "${exe%.exe}" = "$exe" ]; then
    printf old >private && chmod 600 private
    run "a replaced OUT" 0 "49E3C2FB  w8" --insert end -o private w8
    expect "a replaced OUT keeps its mode" 600 "$(stat -c %a private)"
    printf old >elsewhere && ln -s elsewhere link
    run "OUT that is a link" 0 "49E3C2FB  w8" --insert end -o link w8
    expect "a link is replaced, not followed" "old" "$(cat elsewhere)"
    nl_name=$(printf 'a\nb')
    run "a name with a line feed" 1 "\\a\\nb: FAILED open or read" --expect 1 "$nl_name"
    expect_error "a name with a line feed" "quilmar-crc: \\a\\nb: No such file or directory"
fi

# --- Usage errors ---
for args in "--pad FF w8" "--ihex --srec w8" "--fill 00 w8" "--insert end w8" "-o x w8" \
    "--endian little w8" "--insert end -o x w8 w9" "--range 8:8 --ihex fw.hex" \
    "--insert 0x100000000 -o x w8" "--pad 100 --stm32 w8" "--tag --stm32 w8" "--check --stm32 w8" \
    "--related --stm32 w8" "--expect 1 --insert end -o x w8"; do
    # shellcheck disable=SC2086
    run "usage: $args" 2 "" $args
done

all_passed
