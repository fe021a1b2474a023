#include "formats/elf_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/byte_order.h"
#include "formats/address_text.h"

namespace {

constexpr std::uint8_t kMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr std::uint32_t kLoadSegment = 1;         // PT_LOAD
constexpr std::uint32_t kSymbolTable = 2;         // SHT_SYMTAB
constexpr std::uint16_t kNoSection = 0;           // SHN_UNDEF
constexpr std::uint16_t kFirstReserved = 0xFF00;  // SHN_LORESERVE: not a section's index
constexpr std::uint64_t kStoredSize = 4;

// The offsets of the fields that differ between the two classes.
struct ClassLayout {
    std::uint64_t headerSize;
    std::uint64_t programTable, sectionTable;  // of e_phoff, e_shoff
    std::uint64_t programEntry;                // of e_phentsize; e_phnum and the section
                                               // table's size and count follow it
    std::uint64_t programSize;                 // of one program header at least
    std::uint64_t segmentOffset, segmentVirtual, segmentPhysical, segmentFileSize;
    std::uint64_t sectionSize;
    std::uint64_t sectionOffset, sectionBytes, sectionLink, sectionEntry;
    std::uint64_t symbolSize;
    std::uint64_t symbolValue, symbolBytes, symbolIndex;
};

constexpr ClassLayout kElf32{52, 28, 32, 42, 32, 4, 8, 12, 16, 40, 16, 20, 24, 36, 16, 4, 8, 14};
constexpr ClassLayout kElf64{64, 32, 40, 54, 56, 8, 16, 24, 32, 64, 24, 32, 40, 56, 24, 8, 16, 6};

// The file's numbers, in its class and byte order, each read only where the file holds it.
class ElfBytes {
  public:
    ElfBytes(std::span<const std::uint8_t> file, bool is64, bool bigEndian)
        : file_(file), is64_(is64), bigEndian_(bigEndian) {}

    const ClassLayout& Layout() const { return is64_ ? kElf64 : kElf32; }

    bool Holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= file_.size() && length <= file_.size() - offset;
    }

    std::uint16_t Half(std::uint64_t at) const {
        const std::uint16_t big = LoadBigEndian16(file_.data() + at);
        return bigEndian_ ? big : ReverseBytes16(big);
    }
    std::uint32_t Word(std::uint64_t at) const {
        return bigEndian_ ? LoadBigEndian32(file_.data() + at)
                          : LoadLittleEndian32(file_.data() + at);
    }
    // An address, offset or size: 4 bytes in ELF32, 8 in ELF64.
    std::uint64_t Wide(std::uint64_t at) const {
        if (!is64_) {
            return Word(at);
        }
        const std::uint64_t first = Word(at);
        const std::uint64_t second = Word(at + 4);
        return bigEndian_ ? first << 32 | second : second << 32 | first;
    }

    std::span<const std::uint8_t> File() const { return file_; }

  private:
    std::span<const std::uint8_t> file_;
    bool is64_;
    bool bigEndian_;
};

// A table of count entries of entrySize bytes at offset, each at least minimum bytes.
std::string TableProblem(const ElfBytes& elf, const char* what, std::uint64_t offset,
                         std::uint64_t count, std::uint64_t entrySize, std::uint64_t minimum) {
    if (count != 0 && entrySize < minimum) {
        return std::string("the ") + what + " entries are " + std::to_string(entrySize) +
               " bytes, fewer than an entry holds";
    }
    if (!elf.Holds(offset, count * entrySize)) {
        return std::string("the ") + what + " (" + std::to_string(count) + " entries at offset " +
               HexAddress(offset) + ") runs past the end of the file";
    }
    return "";
}

std::variant<ElfBytes, std::string> OpenElf(std::span<const std::uint8_t> file) {
    if (!LooksLikeElf(file)) {
        return std::string("not an ELF file");
    }
    if (file.size() < 6 || (file[4] != 1 && file[4] != 2) || (file[5] != 1 && file[5] != 2)) {
        return std::string("the ELF header names neither a known class nor a byte order");
    }
    const ElfBytes elf(file, file[4] == 2, file[5] == 2);
    if (!elf.Holds(0, elf.Layout().headerSize)) {
        return std::string("the file ends inside its ELF header");
    }
    return elf;
}

std::string SegmentName(const ElfSegment& segment) {
    return "segment " + std::to_string(segment.index) + " (" + HexAddress(segment.physical) + ", " +
           std::to_string(segment.size) + " bytes)";
}

std::string SegmentList(const ElfLayout& layout) {
    if (layout.loads.empty()) {
        return "the file has no loadable bytes";
    }
    std::string list = "the loadable bytes are";
    for (const ElfSegment& segment : layout.loads) {
        list += (&segment == &layout.loads.front() ? " " : ", ") + SegmentName(segment);
    }
    return list;
}

// Reads one program header; nullopt for one that loads no file bytes.
std::variant<std::optional<ElfSegment>, std::string> ReadSegment(const ElfBytes& elf,
                                                                 std::uint64_t at,
                                                                 std::size_t index) {
    const ClassLayout& layout = elf.Layout();
    const ElfSegment segment{
        index, elf.Wide(at + layout.segmentOffset), elf.Wide(at + layout.segmentPhysical),
        elf.Wide(at + layout.segmentVirtual), elf.Wide(at + layout.segmentFileSize)};
    if (elf.Word(at) != kLoadSegment || segment.size == 0) {
        return std::optional<ElfSegment>();
    }
    if (!elf.Holds(segment.offset, segment.size)) {
        return SegmentName(segment) + " at offset " + HexAddress(segment.offset) +
               " runs past the end of the file (" + std::to_string(elf.File().size()) + " bytes)";
    }
    if (segment.physical >= kImageLimit || segment.size > kImageLimit - segment.physical) {
        return SegmentName(segment) + " is loaded beyond the 32-bit address space";
    }
    return std::optional<ElfSegment>(segment);
}

std::string OverlapProblem(const std::vector<ElfSegment>& loads) {
    for (std::size_t i = 1; i < loads.size(); ++i) {
        const ElfSegment& before = loads[i - 1];
        if (before.physical + before.size > loads[i].physical) {
            return SegmentName(before) + " and " + SegmentName(loads[i]) + " overlap at " +
                   HexAddress(loads[i].physical);
        }
    }
    return "";
}

std::variant<ElfPlace, std::string> PlaceIn(const ElfLayout& layout, std::uint64_t address,
                                            std::uint64_t ElfSegment::*base) {
    for (const ElfSegment& segment : layout.loads) {
        const std::uint64_t start = segment.*base;
        if (segment.size >= kStoredSize && address >= start &&
            address - start <= segment.size - kStoredSize) {
            const std::uint64_t into = address - start;
            return ElfPlace{segment.physical + into, segment.offset + into};
        }
    }
    return HexAddress(address) + " to " + HexAddress(address + kStoredSize) +
           " is not inside one segment's file bytes: " + SegmentList(layout);
}

// The symbol table's entries and the string table that names them.
struct SymbolTables {
    std::uint64_t symbols = 0, count = 0, entrySize = 0;
    std::uint64_t names = 0, namesSize = 0;
};

std::variant<SymbolTables, std::string> FindSymbolTables(const ElfBytes& elf) {
    const ClassLayout& layout = elf.Layout();
    const std::uint64_t table = elf.Wide(layout.sectionTable);
    const std::uint16_t entrySize = elf.Half(layout.programEntry + 4);
    const std::uint16_t count = elf.Half(layout.programEntry + 6);
    if (std::string problem =
            TableProblem(elf, "section header table", table, count, entrySize, layout.sectionSize);
        !problem.empty()) {
        return problem;
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = table + i * entrySize;
        if (elf.Word(at + 4) != kSymbolTable) {
            continue;
        }
        SymbolTables found{elf.Wide(at + layout.sectionOffset), 0,
                           elf.Wide(at + layout.sectionEntry), 0, 0};
        const std::uint32_t link = elf.Word(at + layout.sectionLink);
        if (link >= count) {
            return std::string(".symtab names a string table that the file does not have");
        }
        const std::uint64_t linked = table + link * entrySize;
        found.names = elf.Wide(linked + layout.sectionOffset);
        found.namesSize = elf.Wide(linked + layout.sectionBytes);
        if (found.entrySize < layout.symbolSize) {
            return std::string(".symtab's entries are smaller than a symbol");
        }
        found.count = elf.Wide(at + layout.sectionBytes) / found.entrySize;
        if (std::string problem = TableProblem(elf, "symbol table", found.symbols, found.count,
                                               found.entrySize, layout.symbolSize);
            !problem.empty()) {
            return problem;
        }
        if (!elf.Holds(found.names, found.namesSize)) {
            return std::string("the symbols' string table runs past the end of the file");
        }
        return found;
    }
    return std::string("the file has no .symtab");
}

// Whether the string table's entry at offset is name, ended by its zero byte.
bool NameIs(const ElfBytes& elf, const SymbolTables& tables, std::uint64_t offset,
            std::string_view name) {
    if (offset >= tables.namesSize || name.size() >= tables.namesSize - offset) {
        return false;
    }
    const std::uint8_t* text = elf.File().data() + tables.names + offset;
    return std::memcmp(text, name.data(), name.size()) == 0 && text[name.size()] == 0;
}

}  // namespace

bool LooksLikeElf(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kMagic &&
           std::equal(kMagic, kMagic + sizeof kMagic, bytes.begin());
}

std::variant<ElfLayout, std::string> ReadElfLayout(std::span<const std::uint8_t> file) {
    auto opened = OpenElf(file);
    if (const auto* problem = std::get_if<std::string>(&opened)) {
        return *problem;
    }
    const ElfBytes& elf = std::get<ElfBytes>(opened);
    const ClassLayout& layout = elf.Layout();
    const std::uint64_t table = elf.Wide(layout.programTable);
    const std::uint16_t entrySize = elf.Half(layout.programEntry);
    const std::uint16_t count = elf.Half(layout.programEntry + 2);
    if (std::string problem =
            TableProblem(elf, "program header table", table, count, entrySize, layout.programSize);
        !problem.empty()) {
        return problem;
    }
    ElfLayout read{file[4] == 2, file[5] == 2, {}};
    for (std::size_t i = 0; i < count; ++i) {
        auto segment = ReadSegment(elf, table + i * entrySize, i);
        if (const auto* problem = std::get_if<std::string>(&segment)) {
            return *problem;
        }
        if (const auto& load = std::get<std::optional<ElfSegment>>(segment)) {
            read.loads.push_back(*load);
        }
    }
    std::sort(read.loads.begin(), read.loads.end(),
              [](const ElfSegment& a, const ElfSegment& b) { return a.physical < b.physical; });
    if (std::string problem = OverlapProblem(read.loads); !problem.empty()) {
        return problem;
    }
    return read;
}

std::variant<MemoryImage, std::string> ReadElfImage(std::span<const std::uint8_t> file) {
    auto layout = ReadElfLayout(file);
    if (const auto* problem = std::get_if<std::string>(&layout)) {
        return *problem;
    }
    MemoryImage image;
    for (const ElfSegment& segment : std::get<ElfLayout>(layout).loads) {
        image.Write(segment.physical, file.subspan(segment.offset, segment.size));
    }
    return image;
}

std::variant<ElfPlace, std::string> ElfPlaceOfAddress(const ElfLayout& layout,
                                                      std::uint64_t physical) {
    return PlaceIn(layout, physical, &ElfSegment::physical);
}

std::variant<ElfPlace, std::string> ElfPlaceOfSymbol(std::span<const std::uint8_t> file,
                                                     const ElfLayout& layout,
                                                     std::string_view symbol) {
    auto opened = OpenElf(file);
    if (const auto* problem = std::get_if<std::string>(&opened)) {
        return *problem;
    }
    const ElfBytes& elf = std::get<ElfBytes>(opened);
    auto found = FindSymbolTables(elf);
    if (const auto* problem = std::get_if<std::string>(&found)) {
        return *problem;
    }
    const SymbolTables& tables = std::get<SymbolTables>(found);
    const ClassLayout& classLayout = elf.Layout();
    for (std::uint64_t i = 0; i < tables.count; ++i) {
        const std::uint64_t at = tables.symbols + i * tables.entrySize;
        const std::uint16_t section = elf.Half(at + classLayout.symbolIndex);
        if (section == kNoSection || section >= kFirstReserved ||
            !NameIs(elf, tables, elf.Word(at), symbol)) {
            continue;
        }
        const std::uint64_t size = elf.Wide(at + classLayout.symbolBytes);
        if (size != kStoredSize) {
            return "the symbol '" + std::string(symbol) + "' is " + std::to_string(size) +
                   " bytes, not 4";
        }
        // A symbol's value is where the program sees it; the segment it lies in says where that
        // is loaded.
        return PlaceIn(layout, elf.Wide(at + classLayout.symbolValue), &ElfSegment::virtualAddress);
    }
    return ".symtab has no symbol '" + std::string(symbol) + "' defined in a section";
}
