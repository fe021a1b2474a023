#include "formats/insert_checksum.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "formats/record_file.h"
#include "formats/record_file_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A value whose 4 bytes differ, so that their order shows.
constexpr std::uint32_t kValue = 0x11223344;

MemoryImage ImageOf(std::string_view text, RecordFormat format) {
    auto read = ReadRecordImage(TextOf(text), format);
    EXPECT_TRUE(std::holds_alternative<MemoryImage>(read)) << text;
    return std::holds_alternative<MemoryImage>(read) ? std::get<MemoryImage>(read) : MemoryImage();
}

// What the record file text becomes with kValue stored at address, read and written as the
// program does: the plan from the image, the checksum over the bytes the image holds, then the
// text again.
std::string WrittenWithChecksum(std::string_view text, RecordFormat format, std::uint64_t address,
                                bool littleEndian, std::optional<std::uint8_t> fill) {
    MemoryImage image = ImageOf(text, format);
    const InsertionPlan plan =
        PlanInsertion({address, StoredBytes(kValue, littleEndian), fill}, image);
    image.Replace(address, plan.insertion.bytes);
    std::string written;
    const std::string problem = WriteRecordFile(
        TextOf(text), format, image, plan, [&](std::string_view piece) { written.append(piece); });
    EXPECT_EQ(problem, "");
    return written;
}

struct RecordCase {
    const char* name;
    RecordFormat format;
    std::string text;
    std::uint64_t address;
    bool littleEndian;
    std::optional<std::uint8_t> fill;
    std::string written;
};

TEST(InsertChecksumTest, WritesRecordFilesWithTheChecksumStored) {
    const RecordCase cases[] = {
        {"Intel HEX: a placeholder inside a record, big-endian", RecordFormat::kIntelHex,
         ":080000000102030405060708D4\n:00000001FF\n", 4, false, 0xFF,
         ":08000000010203041122334444\n:00000001FF\n"},
        {"Intel HEX: across two records, little-endian", RecordFormat::kIntelHex,
         ":0400000001020304F2\n:0400040005060708DE\n:00000001FF\n", 2, true, 0xFF,
         ":040000000102443382\n:0400040022110708B6\n:00000001FF\n"},
        {"Intel HEX: in a gap, new records before the end record", RecordFormat::kIntelHex,
         ":0400000001020304F2\n:0400100005060708D2\n:00000001FF\n", 8, false, 0xFF,
         ":0400000001020304F2\n:0400100005060708D2\n:020000040000FA\n:04000800112233444A\n"
         ":00000001FF\n"},
        {"Intel HEX: half in a record, half past the image's end", RecordFormat::kIntelHex,
         ":0400000001020304F2\n:00000001FF\n", 2, false, 0xFF,
         ":0400000001021122C6\n:020000040000FA\n:02000400334483\n:00000001FF\n"},
        {"Intel HEX: after the end, the fill before it", RecordFormat::kIntelHex,
         ":0400000001020304F2\n:00000001FF\n", 8, false, 0x00,
         ":0400000001020304F2\n:020000040000FA\n:0400040000000000F8\n:020000040000FA\n"
         ":04000800112233444A\n:00000001FF\n"},
        {"Intel HEX: after the end without a fill, the checksum's record alone",
         RecordFormat::kIntelHex, ":0400000001020304F2\n:00000001FF\n", 8, false, std::nullopt,
         ":0400000001020304F2\n:020000040000FA\n:04000800112233444A\n:00000001FF\n"},
        {"Intel HEX: other lines kept as written, blank lines dropped, CR LF throughout",
         RecordFormat::kIntelHex,
         ":0400000001020304f2\r\n\r\n:0400100005060708D2  \r\n:00000001FF\r\n", 0x14, false, 0xFF,
         ":0400000001020304f2\r\n:0400100005060708D2\r\n:020000040000FA\r\n"
         ":04001400112233443E\r\n:00000001FF\r\n"},
        {"Intel HEX: a record whose segment offsets wrap, and the bytes past it",
         RecordFormat::kIntelHex,
         ":020000021000EC\n:10FFF800000102030405060708090A0B0C0D0E0F81\n:00000001FF\n", 0x1FFFE,
         false, 0xFF,
         ":020000021000EC\n:10FFF800000102030405112208090A0B0C0D0E0F5B\n:020000040002F8\n"
         ":02000000334487\n:00000001FF\n"},
        {"S-records: the count record counts the new record", RecordFormat::kSrec,
         "S107000001020304EE\nS5030001FB\nS9030000FC\n", 4, true, 0xFF,
         "S107000001020304EE\nS1070004443322114A\nS5030002FA\nS9030000FC\n"},
        {"S-records: after the end without a fill, the checksum's record alone",
         RecordFormat::kSrec, "S107000001020304EE\nS5030001FB\nS9030000FC\n", 8, false,
         std::nullopt, "S107000001020304EE\nS10700081122334446\nS5030002FA\nS9030000FC\n"},
        {"S-records: new records wide enough for their addresses", RecordFormat::kSrec,
         "S107FFFC01020304F3\nS9030000FC\n", 0x10000, false, 0xFF,
         "S107FFFC01020304F3\nS208010000112233444C\nS9030000FC\n"},
        {"S-records: new records as wide as the file's", RecordFormat::kSrec,
         "S3090000010001020304EB\nS70500000000FA\n", 0x104, false, 0xFF,
         "S3090000010001020304EB\nS309000001041122334447\nS70500000000FA\n"},
        {"S-records: inside an S2 record, little-endian", RecordFormat::kSrec,
         "S20C0200000102030405060708CD\nS804000000FB\n", 0x20002, true, 0xFF,
         "S20C020000010244332211070835\nS804000000FB\n"},
    };
    for (const RecordCase& c : cases) {
        EXPECT_EQ(WrittenWithChecksum(c.text, c.format, c.address, c.littleEndian, c.fill),
                  c.written)
            << c.name;
    }
}

struct PlanCase {
    const char* name;
    std::uint64_t address;
    std::uint64_t size;
    std::vector<AddedRun> added;
};

TEST(InsertChecksumTest, PlansWhatABinaryGains) {
    const PlanCase cases[] = {
        {"inside the file", 2, 10, {}},
        {"over its last bytes", 8, 10, {{10, 2, false}}},
        {"right after it", 10, 10, {{10, 4, false}}},
        {"past it, fill first", 12, 10, {{10, 2, true}, {12, 4, false}}},
        {"an empty file", 0, 0, {{0, 4, false}}},
    };
    for (const PlanCase& c : cases) {
        const InsertionPlan plan = PlanInsertion({c.address, {1, 2, 3, 4}, 0xFF}, c.size);
        EXPECT_EQ(plan.added, c.added) << c.name;
    }
}

TEST(InsertChecksumTest, PlansOnlyTheAddressesAnImageLeavesUnwritten) {
    MemoryImage image;
    image.Write(0, Bytes{1, 2});
    image.Write(3, Bytes{4});
    image.Write(6, Bytes{7, 8});
    const InsertionPlan plan = PlanInsertion({1, {9, 9, 9, 9}, 0xFF}, image);
    EXPECT_EQ(plan.added, (std::vector<AddedRun>{{2, 1, false}, {4, 1, false}}));
}

TEST(InsertChecksumTest, HandsAnyFillOnInChunks) {
    const std::uint64_t gap = 2 * kFillChunk + 3;
    const InsertionPlan plan = PlanInsertion({100 + gap, {1, 2, 3, 4}, 0xA5}, 100);
    std::vector<std::pair<std::uint64_t, Bytes>> pieces;
    ForEachAddedPiece(plan, [&](std::uint64_t address, std::span<const std::uint8_t> bytes) {
        pieces.emplace_back(address, Bytes(bytes.begin(), bytes.end()));
    });
    const std::vector<std::pair<std::uint64_t, Bytes>> expected = {
        {100, Bytes(kFillChunk, 0xA5)},
        {100 + kFillChunk, Bytes(kFillChunk, 0xA5)},
        {100 + 2 * kFillChunk, Bytes(3, 0xA5)},
        {100 + gap, Bytes{1, 2, 3, 4}},
    };
    EXPECT_EQ(pieces, expected);
}

TEST(InsertChecksumTest, StoresTheValueInEitherByteOrder) {
    EXPECT_EQ(StoredBytes(kValue, false), (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(StoredBytes(kValue, true), (std::array<std::uint8_t, 4>{0x44, 0x33, 0x22, 0x11}));
}

struct ProblemCase {
    const char* name;
    ImageSpan span;
    std::uint64_t address;
    bool inRecords;
    std::string problem;
};

TEST(InsertChecksumTest, TellsWhyTheChecksumCannotGoWhereAsked) {
    const ProblemCase cases[] = {
        {"inside the span",
         {0x100, 0x200},
         0x180,
         false,
         "the checksum's 4 bytes at 0x00000180 would lie inside the checksummed span "
         "0x00000100:0x00000200"},
        {"over the span's start",
         {0x100, 0x200},
         0xFE,
         true,
         "the checksum's 4 bytes at 0x000000FE would lie inside the checksummed span "
         "0x00000100:0x00000200"},
        {"right before the span", {0x100, 0x200}, 0xFC, true, ""},
        {"right after the span", {0x100, 0x200}, 0x200, true, ""},
        {"an empty span holds nothing", {0, 0}, 0, true, ""},
        {"past 4 GiB in a record file",
         {0, 4},
         0xFFFFFFFD,
         true,
         "the checksum's 4 bytes at 0xFFFFFFFD would pass 4 GiB"},
        {"up to 4 GiB in a record file", {0, 4}, 0xFFFFFFFC, true, ""},
        {"past 4 GiB in a binary", {0, 4}, 0xFFFFFFFD, false, ""},
    };
    for (const ProblemCase& c : cases) {
        EXPECT_EQ(InsertionProblem(c.span, c.address, c.inRecords), c.problem) << c.name;
    }
}

TEST(InsertChecksumTest, NamesTheLineOfALayoutThatCannotBeWrittenAgain) {
    const std::string text = "S107000001020304EE\nS9030000FC\n";
    const MemoryImage image = ImageOf(text, RecordFormat::kSrec);
    const InsertionPlan plan = PlanInsertion({4, StoredBytes(kValue, false), 0xFF}, image);
    // The file as a second reading might find it, changed since the first.
    const std::string changed = "S107000001020304EE\nS1070004AABBCCDD00\nS9030000FC\n";
    const std::string problem =
        WriteRecordFile(TextOf(changed), RecordFormat::kSrec, image, plan, [](std::string_view) {});
    EXPECT_EQ(problem, "line 2: the record's checksum does not add up");
}

}  // namespace
