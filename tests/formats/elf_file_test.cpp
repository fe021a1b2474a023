#include "formats/elf_file.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Segment {
    std::uint32_t type = 1;  // PT_LOAD
    std::uint64_t physical = 0;
    std::uint64_t virtualAddress = 0;
    Bytes bytes;
    std::uint64_t memorySize = 0;  // beyond the file bytes: what .bss adds
};

// An ELF file of the given class and byte order whose program headers follow its header and
// whose segments' bytes follow them, in order.
class ElfWriter {
  public:
    ElfWriter(bool is64, bool bigEndian) : is64_(is64), bigEndian_(bigEndian) {}

    Bytes Write(const std::vector<Segment>& segments) const {
        const std::size_t header = is64_ ? 64 : 52;
        const std::size_t entry = is64_ ? 56 : 32;
        Bytes file(header + entry * segments.size());
        file[0] = 0x7F;
        file[1] = 'E';
        file[2] = 'L';
        file[3] = 'F';
        file[4] = is64_ ? 2 : 1;
        file[5] = bigEndian_ ? 2 : 1;
        file[6] = 1;
        Put(file, is64_ ? 32 : 28, header, is64_ ? 8 : 4);
        Put(file, is64_ ? 54 : 42, entry, 2);
        Put(file, is64_ ? 56 : 44, segments.size(), 2);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const Segment& s = segments[i];
            const std::size_t at = header + i * entry;
            const std::size_t wide = is64_ ? 8 : 4;
            Put(file, at, s.type, 4);
            Put(file, at + (is64_ ? 8 : 4), file.size(), wide);
            Put(file, at + (is64_ ? 16 : 8), s.virtualAddress, wide);
            Put(file, at + (is64_ ? 24 : 12), s.physical, wide);
            Put(file, at + (is64_ ? 32 : 16), s.bytes.size(), wide);
            Put(file, at + (is64_ ? 40 : 20), s.bytes.size() + s.memorySize, wide);
            file.insert(file.end(), s.bytes.begin(), s.bytes.end());
        }
        return file;
    }

  private:
    void Put(Bytes& file, std::size_t at, std::uint64_t value, std::size_t size) const {
        for (std::size_t i = 0; i < size; ++i) {
            file[at + (bigEndian_ ? size - 1 - i : i)] = static_cast<std::uint8_t>(value >> 8 * i);
        }
    }

    bool is64_;
    bool bigEndian_;
};

using Runs = std::vector<std::pair<std::uint64_t, Bytes>>;

Runs RunsOf(const MemoryImage& image) {
    return {image.Segments().begin(), image.Segments().end()};
}

struct ImageCase {
    const char* name;
    bool is64;
    bool bigEndian;
    std::vector<Segment> segments;
    Runs image;
};

class ElfImageTest : public testing::TestWithParam<ImageCase> {};

TEST_P(ElfImageTest, HoldsTheLoadedFileBytesAtTheirLoadAddresses) {
    const ImageCase& c = GetParam();
    const auto read = ReadElfImage(ElfWriter(c.is64, c.bigEndian).Write(c.segments));
    ASSERT_TRUE(std::holds_alternative<MemoryImage>(read)) << std::get<std::string>(read);
    EXPECT_EQ(RunsOf(std::get<MemoryImage>(read)), c.image);
}

const Segment kText{1, 0x08000000, 0x08000000, {1, 2, 3, 4}, 0};
// .data: run from RAM, stored in flash right after the code.
const Segment kData{1, 0x08000004, 0x20000000, {5, 6}, 0x10};
const Segment kFar{1, 0x08001000, 0x08001000, {7}, 0};

INSTANTIATE_TEST_SUITE_P(
    Layouts, ElfImageTest,
    testing::Values(
        ImageCase{"Elf32LittleCodeAndDataAtTheirLoadAddresses",
                  false,
                  false,
                  {kText, kData},
                  {{0x08000000, {1, 2, 3, 4, 5, 6}}}},
        ImageCase{"Elf32BigWithAGap",
                  false,
                  true,
                  {kFar, kText},
                  {{0x08000000, {1, 2, 3, 4}}, {0x08001000, {7}}}},
        ImageCase{"Elf64LittleWithAGap",
                  true,
                  false,
                  {kText, kFar},
                  {{0x08000000, {1, 2, 3, 4}}, {0x08001000, {7}}}},
        ImageCase{
            "Elf64BigCodeAndData", true, true, {kText, kData}, {{0x08000000, {1, 2, 3, 4, 5, 6}}}},
        ImageCase{"OtherSegmentsAndEmptyLoadsLeftOut",
                  false,
                  false,
                  {kText, {4, 0x08000000, 0, {9, 9, 9, 9}, 0}, {1, 0x20000000, 0x20000000, {}, 64}},
                  {{0x08000000, {1, 2, 3, 4}}}},
        ImageCase{"NoLoadableBytes", false, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProblemCase {
    const char* name;
    Bytes file;
    std::string problem;
};

class ElfProblemTest : public testing::TestWithParam<ProblemCase> {};

TEST_P(ElfProblemTest, IsNamed) {
    const auto read = ReadElfImage(GetParam().file);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), GetParam().problem);
}

Bytes Cut(Bytes file, std::size_t size) {
    file.resize(size);
    return file;
}

// The file with the 2 bytes at offset set to value, little-endian.
Bytes Patched(Bytes file, std::size_t offset, std::uint16_t value) {
    file[offset] = static_cast<std::uint8_t>(value);
    file[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    return file;
}

const Bytes kTwoSegments = ElfWriter(false, false).Write({kText, kFar});

INSTANTIATE_TEST_SUITE_P(
    BadFiles, ElfProblemTest,
    testing::Values(
        ProblemCase{"NotElf", {'M', 'Z', 0, 0, 1, 1}, "not an ELF file"},
        ProblemCase{"UnknownClass",
                    {0x7F, 'E', 'L', 'F', 3, 1},
                    "the ELF header names neither a known class nor a byte order"},
        ProblemCase{"TruncatedHeader", Cut(kTwoSegments, 40),
                    "the file ends inside its ELF header"},
        ProblemCase{"TruncatedProgramHeaders", Cut(kTwoSegments, 52 + 40),
                    "the program header table (2 entries at offset 0x00000034) runs past the end "
                    "of the file"},
        ProblemCase{"AbsurdCount", Patched(kTwoSegments, 44, 0xFFFF),
                    "the program header table (65535 entries at offset 0x00000034) runs past the "
                    "end of the file"},
        ProblemCase{"EntriesTooSmall", Patched(kTwoSegments, 42, 8),
                    "the program header table entries are 8 bytes, fewer than an entry holds"},
        ProblemCase{"SegmentPastTheEnd", Cut(kTwoSegments, kTwoSegments.size() - 1),
                    "segment 1 (0x08001000, 1 bytes) at offset 0x00000078 runs past the end of "
                    "the file (120 bytes)"},
        ProblemCase{"OverlappingSegments",
                    ElfWriter(false, false).Write({kText, {1, 0x08000002, 0, {8, 8}, 0}}),
                    "segment 0 (0x08000000, 4 bytes) and segment 1 (0x08000002, 2 bytes) overlap "
                    "at 0x08000002"},
        ProblemCase{"BeyondTheAddressSpace",
                    ElfWriter(true, false).Write({{1, 0xFFFFFFFE, 0, {1, 2, 3}, 0}}),
                    "segment 0 (0xFFFFFFFE, 3 bytes) is loaded beyond the 32-bit address space"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElfPlace, IsTheFileOffsetOfTheLoadAddressInsideOneSegment) {
    const Bytes file =
        ElfWriter(false, false).Write({kText, {1, 0x08000010, 0, {0, 0, 0, 0, 0}, 0}});
    const ElfLayout layout = std::get<ElfLayout>(ReadElfLayout(file));
    const auto place = ElfPlaceOfAddress(layout, 0x08000011);
    ASSERT_TRUE(std::holds_alternative<ElfPlace>(place));
    EXPECT_EQ(std::get<ElfPlace>(place).offset, 52 + 2 * 32 + 4 + 1);
    EXPECT_EQ(std::get<std::string>(ElfPlaceOfAddress(layout, 0x08000002)),
              "0x08000002 to 0x08000006 is not inside one segment's file bytes: the loadable bytes "
              "are segment 0 (0x08000000, 4 bytes), segment 1 (0x08000010, 5 bytes)");
}

}  // namespace
