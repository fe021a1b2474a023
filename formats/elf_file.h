#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/memory_image.h"

// Reading an ELF file as the memory a loader or a flash programmer writes from it: the file
// bytes of its loadable segments at their physical (load) addresses. What a segment adds in
// memory beyond its file bytes (.bss) is zeroed at run time, never flashed, and so left out.
// ELF32 and ELF64 of either byte order; every count and offset is checked against the file's
// size before it is used, so nothing is allocated beyond the file's size.

// A loadable segment with file bytes.
struct ElfSegment {
    std::size_t index = 0;  // in the program header table, as readelf numbers them
    std::uint64_t offset = 0;
    std::uint64_t physical = 0;  // where its bytes are loaded
    std::uint64_t virtualAddress = 0;
    std::uint64_t size = 0;  // its file bytes
};

struct ElfLayout {
    bool is64 = false;
    bool bigEndian = false;
    std::vector<ElfSegment> loads;  // by physical address; they never overlap
};

// Whether bytes start as an ELF file does.
bool LooksLikeElf(std::span<const std::uint8_t> bytes);

// The loadable segments of file, or why it is not a readable ELF file.
std::variant<ElfLayout, std::string> ReadElfLayout(std::span<const std::uint8_t> file);

// The memory image that file's loadable segments describe.
std::variant<MemoryImage, std::string> ReadElfImage(std::span<const std::uint8_t> file);

// Where 4 bytes go in an ELF file: their load address, and the file offset that holds it.
struct ElfPlace {
    std::uint64_t physical = 0;
    std::uint64_t offset = 0;
};

// The place of the 4 bytes at load address physical, which must lie in one segment's file bytes.
std::variant<ElfPlace, std::string> ElfPlaceOfAddress(const ElfLayout& layout,
                                                      std::uint64_t physical);

// The place of the 4-byte object that .symtab names symbol, through its segment's virtual
// address.
std::variant<ElfPlace, std::string> ElfPlaceOfSymbol(std::span<const std::uint8_t> file,
                                                     const ElfLayout& layout,
                                                     std::string_view symbol);
