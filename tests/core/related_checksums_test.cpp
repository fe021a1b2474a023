#include "core/related_checksums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Pattern(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    return bytes;
}

std::vector<std::uint8_t> EveryByteValue() {
    std::vector<std::uint8_t> bytes(256);
    for (int v = 0; v < 256; ++v) {
        bytes[v] = static_cast<std::uint8_t>(v);
    }
    return bytes;
}

// The values in kRelatedModels order, as python3-crcmod computes them with its predefined
// models crc-32-mpeg, crc-32-bzip2, crc-32 and jamcrc (the STM32 values: crc-32-mpeg over the
// padded data with each 4-byte group reversed).
struct RelatedVector {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::array<std::uint32_t, 7> expected;
};

const RelatedVector kVectors[] = {
    {"check string",
     Bytes("123456789"),
     {0x0376E6E7, 0xE7E67603, 0xFC891918, 0xCBF43926, 0x340BC6D9, 0xD9020D98, 0xAFF19057}},
    {"no bytes",
     {},
     {0xFFFFFFFF, 0xFFFFFFFF, 0x00000000, 0x00000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {"one byte",
     Bytes("a"),
     {0xE66C6494, 0x94646CE6, 0x19939B6B, 0xE8B7BE43, 0x174841BC, 0x19939B94, 0x6F60065B}},
    {"two bytes",
     Bytes("ab"),
     {0x166C0232, 0x32026C16, 0xE993FDCD, 0x9E83486D, 0x617CB792, 0x963B7B38, 0xAE77C23E}},
    {"three bytes",
     Bytes("abc"),
     {0x9B73448C, 0x8C44739B, 0x648CBB73, 0x352441C2, 0xCADBBE3D, 0x6E4026EC, 0xE1208697}},
    {"two whole words, both pads alike",
     Bytes("12345678"),
     {0x49E3C2FB, 0xFBC2E349, 0xB61C3D04, 0x9AE0DAAF, 0x651F2550, 0xFEFC54F9, 0xFEFC54F9}},
    {"one zero byte",
     {0x00},
     {0x4E08BFB4, 0xB4BF084E, 0xB1F7404B, 0xD202EF8D, 0x2DFD1072, 0xB1F740B4, 0xC704DD7B}},
    {"every byte value",
     EveryByteValue(),
     {0x494A116A, 0x6A114A49, 0xB6B5EE95, 0x29058C73, 0xD6FA738C, 0xB7EC66F4, 0xB7EC66F4}},
    {"1027 bytes",
     Pattern(1027),
     {0x7CEBD80B, 0x0BD8EB7C, 0x831427F4, 0x99549549, 0x66AB6AB6, 0x9E1F1390, 0x117FB3EB}},
};

void ExpectValues(const RelatedChecksums& sums, const RelatedVector& v) {
    for (const RelatedModel model : kRelatedModels) {
        EXPECT_EQ(sums.Of(model), v.expected[static_cast<std::size_t>(model)])
            << RelatedModelName(model);
    }
    EXPECT_EQ(sums.length, v.bytes.size());
}

TEST(RelatedChecksumsTest, KnownVectorsInOneUpdate) {
    for (const RelatedVector& v : kVectors) {
        SCOPED_TRACE(v.name);
        RelatedChecksummer checksummer;
        checksummer.Update(v.bytes);
        ExpectValues(checksummer.Finish(), v);
    }
}

// One byte per call, so every word and every fast path's block straddles calls.
TEST(RelatedChecksumsTest, KnownVectorsOneByteAtATime) {
    for (const RelatedVector& v : kVectors) {
        SCOPED_TRACE(v.name);
        RelatedChecksummer checksummer;
        for (const std::uint8_t b : v.bytes) {
            checksummer.Update(std::span(&b, 1));
        }
        ExpectValues(checksummer.Finish(), v);
    }
}

// The same bytes at every start address within a word and a vector register.
TEST(RelatedChecksumsTest, KnownVectorsAtUnalignedAddresses) {
    for (const RelatedVector& v : kVectors) {
        for (std::size_t offset = 1; offset < 64; ++offset) {
            SCOPED_TRACE(testing::Message() << v.name << " at offset " << offset);
            std::vector<std::uint8_t> buffer(offset, 0xA5);
            buffer.insert(buffer.end(), v.bytes.begin(), v.bytes.end());
            RelatedChecksummer checksummer;
            checksummer.Update(std::span(buffer).subspan(offset));
            ExpectValues(checksummer.Finish(), v);
        }
    }
}

// Larger than the block the checksummer hands to its engines, split at odd places.
TEST(RelatedChecksumsTest, SplitsAcrossBlocksGiveTheValuesOfOneUpdate) {
    const std::vector<std::uint8_t> data = Pattern(3 * 65536 + 7);
    RelatedChecksummer whole;
    whole.Update(data);
    const RelatedChecksums expected = whole.Finish();
    for (const std::size_t split : {1u, 3u, 4093u, 65535u, 65537u, 131075u}) {
        SCOPED_TRACE(split);
        RelatedChecksummer pieces;
        for (std::size_t at = 0; at < data.size(); at += split) {
            pieces.Update(std::span(data).subspan(at, std::min(split, data.size() - at)));
        }
        EXPECT_EQ(pieces.Finish().values, expected.values);
        EXPECT_EQ(pieces.Finish().length, data.size());
    }
}

// Parts that start on whole words, each from zero registers, joined in order as the cores of a
// reading in parts do; empty parts too.
TEST(RelatedChecksumsTest, PartsJoinedInOrderGiveTheValuesOfTheWhole) {
    const std::vector<std::vector<std::size_t>> partings = {
        {}, {0}, {4}, {256}, {4, 4, 8}, {512, 1024}, {100, 200, 300, 400}};
    for (const RelatedVector& v : kVectors) {
        for (const std::vector<std::size_t>& starts : partings) {
            SCOPED_TRACE(testing::Message() << v.name << ", " << starts.size() << " joined parts");
            RelatedChecksummer joined;
            std::size_t begin = 0;
            for (std::size_t end : starts) {
                end = std::min(end, v.bytes.size() / 4 * 4);
                RelatedChecksummer part(0);
                part.Update(std::span(v.bytes).subspan(begin, end - begin));
                joined.Join(part);
                begin = end;
            }
            RelatedChecksummer last(0);
            last.Update(std::span(v.bytes).subspan(begin));
            joined.Join(last);
            ExpectValues(joined.Finish(), v);
        }
    }
}

RelatedChecksums SumsOf(std::string_view text) {
    RelatedChecksummer checksummer;
    checksummer.Update(Bytes(text));
    return checksummer.Finish();
}

struct MatchingCase {
    const char* name;
    std::string_view data;
    std::uint32_t expected;
    std::optional<RelatedModel> match;
};

TEST(RelatedModelMatchingTest, NamesTheFirstRelatedModelWithTheValue) {
    const MatchingCase cases[] = {
        {"the checksum itself", "123456789", 0x0376E6E7, std::nullopt},
        {"bytes reversed", "123456789", 0xE7E67603, RelatedModel::kMpeg2BytesReversed},
        {"inverted", "123456789", 0xFC891918, RelatedModel::kBzip2},
        {"reflected", "123456789", 0xCBF43926, RelatedModel::kIsoHdlc},
        {"reflected, not inverted", "123456789", 0x340BC6D9, RelatedModel::kJamcrc},
        {"STM32 with FF", "123456789", 0xD9020D98, RelatedModel::kStm32PadFF},
        {"STM32 with 00", "123456789", 0xAFF19057, RelatedModel::kStm32Pad00},
        {"whole words: both pads alike, FF listed first", "12345678", 0xFEFC54F9,
         RelatedModel::kStm32PadFF},
        {"no related value", "123456789", 0x12345678, std::nullopt},
        {"no bytes: reversed equals the checksum itself", "", 0xFFFFFFFF, std::nullopt},
        {"no bytes: the first of equal values", "", 0x00000000, RelatedModel::kBzip2},
    };
    for (const MatchingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RelatedModelMatching(SumsOf(c.data), c.expected), c.match);
    }
}

}  // namespace
