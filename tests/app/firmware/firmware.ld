/* Each output section in a segment of its own: .text and, after a gap, .rodata in flash; .data
   run from RAM and stored in flash after .rodata; .bss in RAM only, never flashed. */
MEMORY {
    FLASH (rx) : ORIGIN = 0x08000000, LENGTH = 64K
    RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 16K
}
PHDRS { text PT_LOAD; rodata PT_LOAD; data PT_LOAD; bss PT_LOAD; }
ENTRY(entry)
SECTIONS {
    .text : { *(.text*) } > FLASH :text
    .rodata 0x08000400 : { *(.rodata*) } > FLASH :rodata
    .data : { *(.data*) } > RAM AT > FLASH :data
    .bss (NOLOAD) : { *(.bss*) *(COMMON) } > RAM :bss
    /DISCARD/ : { *(.comment) *(.ARM.attributes) *(.note*) *(.eh_frame*) }
}
