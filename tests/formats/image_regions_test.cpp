#include "formats/image_regions.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "formats/record_file.h"

namespace {

// Lines 1 and 2 write 0x00..0x08, one after the other; line 3 writes 0x10..0x12 after a gap, and
// line 4 continues it.
constexpr std::string_view kHex =
    ":0400000001020304F2\n:0400040005060708DE\n:020010000102EB\n:020012000304E5\n:00000001FF\n";

struct PartsCase {
    const char* name;
    ImageSpan span;
    std::vector<std::string> parts;  // "start:end gap" or "start:end sources"
};

class SpanPartsTest : public testing::TestWithParam<PartsCase> {};

TEST_P(SpanPartsTest, NameWhatWroteEachRegionAndEachGap) {
    std::vector<ImageOrigin> origins;
    const auto read = ReadRecordImage(TextOf(kHex), RecordFormat::kIntelHex, origins);
    ASSERT_TRUE(std::holds_alternative<MemoryImage>(read));
    std::vector<std::string> parts;
    for (const SpanPart& part : SpanParts(std::get<MemoryImage>(read), GetParam().span, origins)) {
        parts.push_back(std::to_string(part.start) + ":" + std::to_string(part.end) + " " +
                        (part.gap ? "gap" : part.sources));
    }
    EXPECT_EQ(parts, GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, SpanPartsTest,
    testing::Values(
        PartsCase{"TheImage", {0, 0x14}, {"0:8 lines 1-2", "8:16 gap", "16:20 lines 3-4"}},
        PartsCase{"ARangeWiderThanTheImage",
                  {2, 0x18},
                  {"2:8 lines 1-2", "8:16 gap", "16:20 lines 3-4", "20:24 gap"}},
        PartsCase{"InsideOneRecord", {5, 7}, {"5:7 lines 1-2"}},
        PartsCase{"OnlyAGap", {9, 12}, {"9:12 gap"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageOrigin, JoinsOnlyTheNextUnitAtTheNextAddress) {
    std::vector<ImageOrigin> origins;
    NoteOrigin(origins, {0, 4, "segment", 0, 0});
    NoteOrigin(origins, {4, 8, "segment", 1, 1});
    NoteOrigin(origins, {8, 9, "segment", 3, 3});
    NoteOrigin(origins, {20, 24, "segment", 4, 4});
    std::vector<std::string> texts;
    for (const ImageOrigin& origin : origins) {
        texts.push_back(origin.Text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"segments 0-1", "segment 3", "segment 4"}));
}

}  // namespace
