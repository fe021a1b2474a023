#!/bin/sh
# quilmar-crc on ELF files that the test builds itself: a Cortex-M program in both byte orders
# and the same program for the build machine's compiler, as ELF64. The linker script puts each
# output section in a segment of its own: .text and, after a gap, .rodata in flash; .data run
# from RAM and stored in flash after .rodata; .bss in RAM only; and a 4-byte .crc with its symbol
# after .data's bytes. objcopy is the oracle (the binary it makes with the gaps filled, and its
# Intel HEX), and srec_cat fills that HEX into a binary of its own.
# Usage: elf_cli_test.sh QUILMAR_CRC [EMULATOR [ARG]...]
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"
for tool in arm-none-eabi-gcc arm-none-eabi-objcopy gcc objcopy srec_cat; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh"; exit 1; }
done

# The checksum field of quilmar-crc's line for a plain file.
plain() { crc "$1" && cut -d' ' -f1 out; }

cat >fw.c <<'C'
const unsigned char table[48] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
int counter = 0x11223344;
int zeroed[64];
__attribute__((section(".crc"), used)) const unsigned int image_crc = 0xFFFFFFFF;
int entry(void) { return table[counter & 7] + zeroed[counter & 63]; }
C
cat >fw.ld <<'LD'
MEMORY {
    FLASH (rx) : ORIGIN = 0x08000000, LENGTH = 64K
    RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 16K
}
PHDRS { text PT_LOAD; rodata PT_LOAD; data PT_LOAD; bss PT_LOAD; crc PT_LOAD; }
ENTRY(entry)
SECTIONS {
    .text : { *(.text*) } > FLASH :text
    .rodata 0x08000400 : { *(.rodata*) } > FLASH :rodata
    .data : { *(.data*) } > RAM AT > FLASH :data
    .bss (NOLOAD) : { *(.bss*) *(COMMON) } > RAM :bss
    .crc : { KEEP(*(.crc)) } > FLASH :crc
    /DISCARD/ : { *(.comment) *(.ARM.attributes) *(.note*) *(.eh_frame*) }
}
LD
arm_gcc() { arm-none-eabi-gcc -mcpu=cortex-m4 -mthumb -Os -nostdlib -T fw.ld "$@" fw.c; }
arm_gcc -o fw.elf
arm_gcc -mbig-endian -o be.elf
gcc -Os -nostdlib -static -no-pie -Wl,--build-id=none -T fw.ld -o host.elf fw.c

# The address of .crc, and where .data's bytes lie in flash.
crc_at=0x$(arm-none-eabi-nm fw.elf | awk '$3 == "image_crc" { print $1 }')
data_at=0x$(arm-none-eabi-objdump -h fw.elf | awk '$2 == ".data" { print $5 }')

# --- The image: each file against objcopy's binary with gaps of FF, and its Intel HEX ---
for elf in fw.elf be.elf host.elf; do
    objcopy_of=arm-none-eabi-objcopy
    [ "$elf" = host.elf ] && objcopy_of=objcopy
    $objcopy_of -O binary --gap-fill 0xFF "$elf" "$elf.bin"
    $objcopy_of -O ihex "$elf" "$elf.hex"
    sum=$(plain "$elf.bin")
    run "$elf: objcopy's binary with gaps of FF" 0 "$sum  $elf" --elf "$elf"
    run "$elf: objcopy's Intel HEX" 0 "$sum  $elf.hex" --ihex "$elf.hex"
done
srec_cat fw.elf.hex -intel -fill 0xFF 0x08000000 $((crc_at + 4)) -offset -0x08000000 -o sc.bin -binary
expect "srec_cat's image of objcopy's HEX" "" "$(cmp fw.elf.bin sc.bin)"

text_size=0x$(arm-none-eabi-objdump -h fw.elf | awk '$2 == ".text" { print $3 }')
crc --elf fw.elf
expect_error "the gap filled, .bss left out" "quilmar-crc: fw.elf: span 0x08000000:$(printf 0x%08X $((crc_at + 4))): filled 1 gap, $((0x400 - text_size)) bytes of FF"
arm-none-eabi-objcopy -O binary -j .data fw.elf data.bin
run ".data at its load address, not its RAM address" 0 "$(plain data.bin)  fw.elf" \
    --elf --range "$data_at:$((data_at + 4))" fw.elf

hex_end=$(printf 0x%08X $((crc_at + 4)))
text_end=$(printf 0x%08X $((0x08000000 + text_size)))
regions="region 0x08000000:$text_end, $((text_size)) bytes, from segment 0
gap $text_end:0x08000400, $((0x400 - text_size)) bytes of FF
region 0x08000400:$hex_end, $((crc_at + 4 - 0x08000400)) bytes, from segments 1-2, segment 4"
run "--regions: the segments that made each region, and the gap" 0 "$regions
$(plain fw.elf.bin)  fw.elf" --regions --elf fw.elf
crc --regions --ihex fw.elf.hex
expect "--regions: the lines of the HEX" "from lines 2-4" "$(head -n 1 out | sed 's/.*, //')"

# The fill trap: objcopy's binary without --gap-fill holds 0x00 in the gap.
arm-none-eabi-objcopy -O binary fw.elf zero.bin
run "objcopy's 0x00 gap is --fill 00" 0 "$(plain zero.bin)  fw.elf" --elf --fill 00 fw.elf
run "--compare: the ELF file against its 0x00-filled binary" 1 "$text_end:0x08000400, $((0x400 - text_size)) bytes: fw.elf holds nothing (the fill, FF), zero.bin holds 00
$(plain fw.elf.bin)  fw.elf (ELF) over 0x08000000:$hex_end
$(plain zero.bin)  zero.bin (binary at 0x08000000) over 0x08000000:$hex_end" \
    --compare fw.elf zero.bin --base 0x08000000
run "--compare: the ELF file and its HEX agree" 0 "$(plain fw.elf.bin)  fw.elf (ELF) over 0x08000000:$hex_end
$(plain fw.elf.bin)  fw.elf.hex (Intel HEX) over 0x08000000:$hex_end" --compare fw.elf fw.elf.hex

# Records for the checksum past the HEX's end, and none of fill unless --fill asks for them: a
# word of ECC flash written even as erased cannot be programmed again.
crc --ihex --range "0x08000000:$crc_at" --insert 0x08001000 -o gap.hex fw.elf.hex
expect "HEX: the checksum's records alone" "$(($(wc -l <fw.elf.hex) + 2))" "$(wc -l <gap.hex)"
crc --ihex --range "0x08000000:$crc_at" --insert 0x08001000 --fill FF -o filled.hex fw.elf.hex
expect "HEX: fill records with --fill" 1 "$(($(wc -l <filled.hex) > $(wc -l <gap.hex)))"
run "HEX: the fill records are what the gap reads as" 0 "$(crc --ihex filled.hex && cut -d' ' -f1 out)  gap.hex" --ihex gap.hex

# --- Bad files ---
head -c 40 fw.elf >cut.elf
run "a truncated header" 1 "" --elf cut.elf
expect_error "a truncated header" "quilmar-crc: cut.elf: the file ends inside its ELF header"
crc_offset=$(arm-none-eabi-readelf -lW fw.elf | awk '$1 == "LOAD" { last = $2 } END { print last }')
head -c $((crc_offset + 2)) fw.elf >short.elf
run "a segment past the end" 1 "" --elf short.elf
expect_error "a segment past the end" "quilmar-crc: short.elf: segment 4 ($crc_at, 4 bytes) at offset $(printf 0x%08X $((crc_offset))) runs past the end of the file ($((crc_offset + 2)) bytes)"
# The .crc segment moved onto .text: its p_paddr, in the fifth program header.
phoff=$(od -An -tu4 -j28 -N4 fw.elf | tr -d ' ')
cp fw.elf overlap.elf
printf '\020\000\000\010' | dd of=overlap.elf bs=1 seek=$((phoff + 4 * 32 + 12)) conv=notrunc 2>/dev/null
run "overlapping segments" 1 "" --elf overlap.elf
expect_error "overlapping segments" "quilmar-crc: overlap.elf: segment 0 (0x08000000, $((text_size)) bytes) and segment 4 (0x08000010, 4 bytes) overlap at 0x08000010"

# --- The checksum written into the ELF file, by address and by symbol ---
span="0x08000000:$crc_at"
cp fw.elf fw.elf.before
sum=$(crc --elf --range "$span" fw.elf && cut -d' ' -f1 out)
run "insertion at an address" 0 "$sum  fw.elf" --elf --range "$span" --insert "$crc_at" -o at.elf fw.elf
expect "insertion: only the 4 bytes differ" 4 "$(cmp -l fw.elf at.elf | wc -l)"
run "insertion by symbol" 0 "$sum  fw.elf" --elf --range "$span" --insert image_crc -o sym.elf fw.elf
expect "by symbol: the same file" "" "$(cmp at.elf sym.elf)"
arm-none-eabi-objcopy -O binary --gap-fill 0xFF at.elf at.bin
arm-none-eabi-objcopy -O ihex at.elf at.hex
run "the written ELF over the span and the checksum" 0 "0  at.elf" --elf at.elf
run "its objcopy binary" 0 "0  at.bin" at.bin
run "its objcopy HEX" 0 "0  at.hex" --ihex at.hex
./run.sh --elf --range "$span" --insert image_crc -o - fw.elf >stdout.elf 2>err
expect "-o -: the ELF file on standard output" "" "$(cmp at.elf stdout.elf)"
run "a read ELF file named on standard error" 0 "$sum  fw.elf" --range "$span" fw.elf
expect_error_line "a read ELF file named on standard error" "quilmar-crc: fw.elf: read as ELF"

printf old >kept
run "an address outside the file bytes" 1 "" --elf --range "$span" --insert 0x08000100 -o kept fw.elf
expect_error_line "an address outside the file bytes" "quilmar-crc: fw.elf: 0x08000100 to 0x08000104 is not inside one segment's file bytes: the loadable bytes are segment 0 (0x08000000, $((text_size)) bytes), segment 1 (0x08000400, 48 bytes), segment 2 ($data_at, 4 bytes), segment 4 ($crc_at, 4 bytes)"
run "a symbol of another size" 1 "" --elf --range "$span" --insert table -o kept fw.elf
expect_error_line "a symbol of another size" "quilmar-crc: fw.elf: the symbol 'table' is 48 bytes, not 4"
run "a symbol whose load address is in the span" 1 "" --elf --range "$span" --insert counter -o kept fw.elf
expect_error_line "a symbol whose load address is in the span" "quilmar-crc: fw.elf: the checksum's 4 bytes at $data_at would lie inside the checksummed span $span"
run "a symbol that is not there" 1 "" --elf --range "$span" --insert missing -o kept fw.elf
expect_error_line "a symbol that is not there" "quilmar-crc: fw.elf: .symtab has no symbol 'missing' defined in a section"
expect "errors: OUT as it was" "old" "$(cat kept)"
expect "errors: the input untouched" "" "$(cmp fw.elf fw.elf.before)"

# --- Usage errors ---
for args in "--elf --ihex fw.elf" "--srec --elf fw.elf" "--insert image_crc -o x fw.elf" \
    "--regions --elf --insert image_crc -o - fw.elf" "--compare fw.elf" "--compare --check a b" \
    "--base 0x100 fw.elf"; do
    # shellcheck disable=SC2086
    run "usage: $args" 2 "" $args
done

all_passed
