#include "formats/record_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/image_span.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The image as (address, bytes) runs, adjacent runs joined.
std::vector<std::pair<std::uint64_t, Bytes>> Runs(const MemoryImage& image) {
    std::vector<std::pair<std::uint64_t, Bytes>> runs;
    for (const auto& [address, bytes] : image.Segments()) {
        if (!runs.empty() && runs.back().first + runs.back().second.size() == address) {
            runs.back().second.insert(runs.back().second.end(), bytes.begin(), bytes.end());
        } else {
            runs.emplace_back(address, bytes);
        }
    }
    return runs;
}

struct ImageCase {
    const char* name;
    RecordFormat format;
    std::string text;
    std::vector<std::pair<std::uint64_t, Bytes>> runs;
};

TEST(RecordFileTest, ReadsTheMemoryImage) {
    const ImageCase cases[] = {
        {"Intel HEX: a gap, records out of order, CR LF, lower case",
         RecordFormat::kIntelHex,
         ":020010000304E7\r\n:03000000010203F7\r\n:0100030004f8\r\n:00000001FF\r\n",
         {{0, {1, 2, 3, 4}}, {0x10, {3, 4}}}},
        {"Intel HEX: extended linear and segment addresses, start records",
         RecordFormat::kIntelHex,
         ":020000040800F2\n:02000000AABB99\n:020000021000EC\n:01000100CC32\n"
         ":0400000508000000EF\n:0400000300001000E9\n:00000001FF\n",
         {{0x10001, {0xCC}}, {0x08000000, {0xAA, 0xBB}}}},
        {"Intel HEX: the same bytes written twice",
         RecordFormat::kIntelHex,
         ":03000000010203F7\n:020001000203F8\n:00000001FF\n",
         {{0, {1, 2, 3}}}},
        {"S-records: S1, S2 and S3 out of order, header, count",
         RecordFormat::kSrec,
         "S00600004844521B\nS30908000000DEADBEEFB6\nS2060100000102F5\nS1050010AABB85\n"
         "S5030003F9\nS70508000000F2\n",
         {{0x10, {0xAA, 0xBB}}, {0x10000, {1, 2}}, {0x08000000, {0xDE, 0xAD, 0xBE, 0xEF}}}},
        {"S-records: nothing but an end record", RecordFormat::kSrec, "S9030000FC\n", {}},
        {"Intel HEX: under a segment address an offset past FFFF wraps to the segment's start",
         RecordFormat::kIntelHex,
         ":020000021000EC\n:10FFF800000102030405060708090A0B0C0D0E0F81\n:00000001FF\n",
         {{0x10000, {8, 9, 10, 11, 12, 13, 14, 15}}, {0x1FFF8, {0, 1, 2, 3, 4, 5, 6, 7}}}},
        {"Intel HEX: under a linear address it runs on",
         RecordFormat::kIntelHex,
         ":020000040001F9\n:10FFF800000102030405060708090A0B0C0D0E0F81\n:00000001FF\n",
         {{0x1FFF8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}}},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = ReadRecordImage(TextOf(c.text), c.format);
        ASSERT_TRUE(std::holds_alternative<MemoryImage>(read))
            << std::get<RecordFileError>(read).message;
        EXPECT_EQ(Runs(std::get<MemoryImage>(read)), c.runs);
        // Text that comes a byte at a time, lines split anywhere, reads the same.
        const TextSource byteByByte = [&](const std::function<bool(std::string_view)>& take) {
            for (std::size_t i = 0;
                 i < c.text.size() && take(std::string_view(c.text).substr(i, 1)); ++i) {
            }
        };
        auto readByBytes = ReadRecordImage(byteByByte, c.format);
        ASSERT_TRUE(std::holds_alternative<MemoryImage>(readByBytes));
        EXPECT_EQ(Runs(std::get<MemoryImage>(readByBytes)), c.runs);
    }
}

TEST(RecordFileTest, RecordsInDescendingOrderKeepFewSegments) {
    // Each record a segment of its own would cost several times its data in bookkeeping.
    std::string text;
    const std::size_t records = 1000;
    for (std::size_t i = records; i-- > 0;) {
        std::vector<std::uint8_t> raw = {16, std::uint8_t((i * 16) >> 8), std::uint8_t(i * 16), 0};
        raw.insert(raw.end(), 16, std::uint8_t(i));
        raw.push_back(0);
        text += EncodeRecord(RecordFormat::kIntelHex, ':', raw) + "\n";
    }
    text += ":00000001FF\n";
    auto read = ReadRecordImage(TextOf(text), RecordFormat::kIntelHex);
    ASSERT_TRUE(std::holds_alternative<MemoryImage>(read));
    const MemoryImage& image = std::get<MemoryImage>(read);
    EXPECT_LE(image.Segments().size(), records * 16 / 4096 + 1);
    const auto runs = Runs(image);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].second.size(), records * 16);
    EXPECT_EQ(runs[0].second[16 * 7], 7);
}

struct BrokenCase {
    const char* name;
    RecordFormat format;
    std::string text;
    std::size_t line;
    std::string message;
};

TEST(RecordFileTest, BrokenFilesNameTheLineAndTheFault) {
    const BrokenCase cases[] = {
        {"checksum", RecordFormat::kIntelHex, ":0100000001FF\n:00000001FF\n", 1,
         "the record's checksum does not add up"},
        {"a character that is not a hex digit", RecordFormat::kIntelHex,
         ":01000000G1FE\n:00000001FF\n", 1, "'G' at column 10 is not a hex digit"},
        {"length byte against the record", RecordFormat::kIntelHex,
         "\n:0200000001FD\n:00000001FF\n", 2,
         "the length byte says 2 data bytes, the record holds 1"},
        {"odd number of digits", RecordFormat::kIntelHex, ":0100000001F\n", 1,
         "the record has an odd number of hex digits"},
        {"unknown type", RecordFormat::kIntelHex, ":00000006FA\n", 1, "unknown record type 06"},
        {"a type's length", RecordFormat::kIntelHex, ":0100000400FB\n", 1,
         "a record of type 04 holds 2 data bytes, this one 1"},
        {"no mark", RecordFormat::kIntelHex, "00000001FF\n", 1, "a record starts with ':'"},
        {"conflicting bytes", RecordFormat::kIntelHex,
         ":03000000010203F7\n:01000100FFFF\n:00000001FF\n", 2,
         "writes a different byte at 0x00000001 than an earlier record"},
        {"past 4 GiB", RecordFormat::kIntelHex, ":02000004FFFFFC\n:02FFFF000102FD\n:00000001FF\n",
         2, "the record writes past 4 GiB"},
        {"no end record", RecordFormat::kIntelHex, ":03000000010203F7\n\n", 2,
         "the file ends without an end record"},
        {"a record after the end", RecordFormat::kIntelHex, ":00000001FF\n:03000000010203F7\n", 2,
         "a record after the end record of line 1"},
        {"S-record checksum", RecordFormat::kSrec, "S1050010AABB86\nS9030000FC\n", 1,
         "the record's checksum does not add up"},
        {"S-record hex digit", RecordFormat::kSrec, "S1050010AXBB85\nS9030000FC\n", 1,
         "'X' at column 10 is not a hex digit"},
        {"S-record count byte", RecordFormat::kSrec, "S1060010AABB85\nS9030000FC\n", 1,
         "the count byte says 6 bytes follow, the record holds 5 (at least 3 for an S1 record)"},
        {"S-record too short for its address", RecordFormat::kSrec, "S3030000FC\n", 1,
         "the count byte says 3 bytes follow, the record holds 3 (at least 5 for an S3 record)"},
        {"S4", RecordFormat::kSrec, "S4030000FC\n", 1, "unknown record type S4"},
        {"S-record type letter", RecordFormat::kSrec, "SX030000FC\n", 1, "unknown record type SX"},
        {"S-record conflict", RecordFormat::kSrec,
         "S1050010AABB85\nS1040011BB2F\nS1040011BC2E\nS9030000FC\n", 3,
         "writes a different byte at 0x00000011 than an earlier record"},
        {"S3 past 4 GiB", RecordFormat::kSrec, "S307FFFFFFFF0102F9\nS70500000000FA\n", 1,
         "the record writes past 4 GiB"},
        {"S-records without an end", RecordFormat::kSrec, "S1050010AABB85\n", 1,
         "the file ends without an end record"},
        {"an S-record count that misses records", RecordFormat::kSrec,
         "S1050010AABB85\nS5030005F7\nS9030000FC\n", 2,
         "the count record says 5 data records, the file holds 1"},
        {"a line longer than any record", RecordFormat::kIntelHex,
         ":00000001FF\n:" + std::string(5000, '0') + "\n", 2, "the line is longer than any record"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = ReadRecordImage(TextOf(c.text), c.format);
        ASSERT_TRUE(std::holds_alternative<RecordFileError>(read));
        EXPECT_EQ(std::get<RecordFileError>(read).line, c.line);
        EXPECT_EQ(std::get<RecordFileError>(read).message, c.message);
    }
}

TEST(RecordFileTest, TheSpanIsFilledAndCountedGapByGap) {
    MemoryImage image;
    const Bytes a = {1, 2}, b = {3}, c = {4, 5};
    image.Write(0x10, a);
    image.Write(0x12, b);  // touches the first: no gap between them
    image.Write(0x20, c);
    struct SpanCase {
        std::optional<ImageSpan> range;
        Bytes bytes;
        FillReport report;
    };
    const SpanCase cases[] = {
        {std::nullopt,
         {1, 2, 3, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 4,
          5},
         {1, 13}},
        {ImageSpan{0x0E, 0x11}, {0xEE, 0xEE, 1}, {1, 2}},
        {ImageSpan{0x11, 0x13}, {2, 3}, {0, 0}},
        {ImageSpan{0x21, 0x24}, {5, 0xEE, 0xEE}, {1, 2}},
        {ImageSpan{0x30, 0x32}, {0xEE, 0xEE}, {1, 2}},
    };
    for (const SpanCase& s : cases) {
        Bytes walked;
        const FillReport report = WalkSpan(
            image, SelectSpan(image, s.range),
            [&](std::span<const std::uint8_t> bytes) {
                walked.insert(walked.end(), bytes.begin(), bytes.end());
            },
            [&](std::uint64_t count) { walked.insert(walked.end(), count, 0xEE); });
        EXPECT_EQ(walked, s.bytes);
        EXPECT_EQ(report.gaps, s.report.gaps);
        EXPECT_EQ(report.filled, s.report.filled);
    }
}

}  // namespace
