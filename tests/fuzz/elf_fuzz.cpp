// Feeds anything to the ELF reader, and looks up a symbol and an address in what it reads: none
// of it may crash, hang, read outside the buffer or allocate beyond its size.
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "formats/elf_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    (void)ReadElfImage(file);
    const auto layout = ReadElfLayout(file);
    if (const auto* read = std::get_if<ElfLayout>(&layout)) {
        (void)ElfPlaceOfSymbol(file, *read, "crc");
        if (!read->loads.empty()) {
            (void)ElfPlaceOfAddress(*read, read->loads.back().physical);
        }
    }
    return 0;
}
