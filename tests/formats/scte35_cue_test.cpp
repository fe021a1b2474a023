#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "core/crc_engine.h"
#include "formats/base64.h"
#include "formats/scte35_cue.h"
#include "formats/section_examination.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromBase64(const char* text) {
    return std::get<Bytes>(DecodeBase64(text));
}

// The published sample messages of SCTE 35 (its section "Sample SCTE 35 messages"), each as
// the standard prints it in base64, and the fields it lists for it.
struct PublishedCue {
    const char* name;
    const char* base64;
    SpliceInfo fields;
};

// Every sample has pts_adjustment 0, cw_index 0xFF and tier 0xFFF.
SpliceInfo TimeSignal(std::uint64_t ptsTime, std::vector<SpliceDescriptor> descriptors) {
    return {.reach = SpliceInfo::Reach::kCommand,
            .cwIndex = 0xFF,
            .tier = 0xFFF,
            .commandLength = 5,
            .commandType = kTimeSignal,
            .timeSignal = SpliceTime{ptsTime},
            .descriptors = std::move(descriptors)};
}

// The samples' segmentation descriptors are of program segmentations with a TI upid (type
// 0x08) of 8 bytes, web delivery, no regional blackout and archiving allowed unless said, and
// restricted to device group 3.
SpliceDescriptor Segment(std::uint32_t eventId, std::uint32_t ti, std::uint8_t typeId,
                         std::uint8_t segmentNum) {
    return {.tag = kSegmentationDescriptor,
            .length = 23,
            .identifier = kCueIdentifier,
            .segmentation = Segmentation{
                .eventId = eventId,
                .programSegmentation = true,
                .restrictions = DeliveryRestrictions{true, true, true, 3},
                .upidType = 0x08,
                .upid = {0, 0, 0, 0, static_cast<std::uint8_t>(ti >> 24),
                         static_cast<std::uint8_t>(ti >> 16), static_cast<std::uint8_t>(ti >> 8),
                         static_cast<std::uint8_t>(ti)},
                .typeId = typeId,
                .segmentNum = segmentNum}};
}

// 14.1 is the one with a duration and without web delivery.
SpliceDescriptor PlacementOpportunityStart() {
    SpliceDescriptor descriptor = Segment(0x4800008E, 0x2CA0A18A, 0x34, 2);
    descriptor.length = 28;
    descriptor.segmentation->restrictions->webDeliveryAllowed = false;
    descriptor.segmentation->duration = 0x0001A599B0;  // 307.0 s
    return descriptor;
}

SpliceInfo SpliceInsertSample() {
    return {.reach = SpliceInfo::Reach::kCommand,
            .cwIndex = 0xFF,
            .tier = 0xFFF,
            .commandLength = 20,
            .commandType = kSpliceInsert,
            .events = {{.eventId = 0x4800008F,
                        .outOfNetwork = true,
                        .programSplice = true,
                        .spliceTime = SpliceTime{0x07369C02E},
                        .breakDuration = BreakDuration{true, 0x00052CCF5}}},  // 60.2936 s
            .descriptors = {{.tag = kAvailDescriptor, .length = 8, .identifier = kCueIdentifier}}};
}

const PublishedCue kPublishedCues[] = {
    {"TimeSignalPlacementOpportunityStart",
     "/DA0AAAAAAAA///wBQb+cr0AUAAeAhxDVUVJSAAAjn/PAAGlmbAICAAAAAAsoKGKNAIAmsnRfg==",
     TimeSignal(0x072BD0050, {PlacementOpportunityStart()})},
    {"SpliceInsert",
     "/DAvAAAAAAAA///wFAVIAACPf+/+c2nALv4AUsz1AAAAAAAKAAhDVUVJAAABNWLbowo=", SpliceInsertSample()},
    {"TimeSignalPlacementOpportunityEnd",
     "/DAvAAAAAAAA///wBQb+dGKQoAAZAhdDVUVJSAAAjn+fCAgAAAAALKChijUCAKnMZ1g=",
     TimeSignal(0x0746290A0, {Segment(0x4800008E, 0x2CA0A18A, 0x35, 2)})},
    {"TimeSignalProgramStartEnd",
     "/DBIAAAAAAAA///wBQb+ek2ItgAyAhdDVUVJSAAAGH+fCAgAAAAALMvDRBEAAAIXQ1VFSUgAABl/"
     "nwgIAAAAACyk26AQAACZcuND",
     TimeSignal(0x07A4D88B6, {Segment(0x48000018, 0x2CCBC344, 0x11, 0),
                              Segment(0x48000019, 0x2CA4DBA0, 0x10, 0)})},
    {"TimeSignalProgramOverlapStart",
     "/DAvAAAAAAAA///wBQb+rr//ZAAZAhdDVUVJSAAACH+fCAgAAAAALKVs9RcAAJUdsKg=",
     TimeSignal(0x0AEBFFF64, {Segment(0x48000008, 0x2CA56CF5, 0x17, 0)})},
    {"TimeSignalProgramBlackoutOverrideProgramEnd",
     "/DBIAAAAAAAA///wBQb+ky44CwAyAhdDVUVJSAAACn+fCAgAAAAALKCh4xgAAAIXQ1VFSUgAAAl/"
     "nwgIAAAAACygoYoRAAC0IX6w",
     TimeSignal(0x0932E380B, {Segment(0x4800000A, 0x2CA0A1E3, 0x18, 0),
                              Segment(0x48000009, 0x2CA0A18A, 0x11, 0)})},
    {"TimeSignalProgramEnd", "/DAvAAAAAAAA///wBQb+rvF8TAAZAhdDVUVJSAAAB3+fCAgAAAAALKVslxEAAMSHai4=",
     TimeSignal(0x0AEF17C4C, {Segment(0x48000007, 0x2CA56C97, 0x11, 0)})},
    {"TimeSignalProgramStartEndPlacementOpportunityEnd",
     "/DBhAAAAAAAA///wBQb+qM1E7QBLAhdDVUVJSAAArX+fCAgAAAAALLLXnTUCAAIXQ1VFSUgAACZ/"
     "nwgIAAAAACyy150RAAACF0NVRUlIAAAnf58ICAAAAAAsstezEAAAihiGnw==",
     TimeSignal(0x0A8CD44ED,
                {Segment(0x480000AD, 0x2CB2D79D, 0x35, 2), Segment(0x48000026, 0x2CB2D79D, 0x11, 0),
                 Segment(0x48000027, 0x2CB2D7B3, 0x10, 0)})},
};

void PrintTo(const PublishedCue& cue, std::ostream* out) {
    *out << cue.name;
}

class PublishedCueTest : public testing::TestWithParam<PublishedCue> {};

TEST_P(PublishedCueTest, DecodesToThePublishedFields) {
    const Bytes section = FromBase64(GetParam().base64);
    ASSERT_TRUE(ExamineSection(section).Passed());
    EXPECT_EQ(DecodeSpliceInfo(section), GetParam().fields);
}

// However a sample is cut short, the decoder says so and reads only the bytes it is given: the
// cut copy ends at the end of its allocation, where AddressSanitizer sees any read past it.
TEST_P(PublishedCueTest, EveryCutIsAProblem) {
    const Bytes section = FromBase64(GetParam().base64);
    for (std::size_t size = 0; size < section.size(); ++size) {
        const Bytes cut(section.begin(), section.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_NE(DecodeSpliceInfo(cut).problem, "") << size << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Scte35, PublishedCueTest, testing::ValuesIn(kPublishedCues),
                         [](const auto& info) { return std::string(info.param.name); });

// A published sample changed at some bytes, its CRC made right again: the decoder judges the
// fields, not the CRC.
struct Edit {
    std::size_t at;
    std::uint8_t value;
};

Bytes Edited(const char* base64, std::initializer_list<Edit> edits) {
    Bytes section = FromBase64(base64);
    for (const Edit& edit : edits) {
        section[edit.at] = edit.value;
    }
    const std::uint32_t crc =
        MsbCrcUpdate(kCrcStart, std::span(section.data(), section.size() - 4));
    StoreBigEndian32(crc, section.data() + section.size() - 4);
    return section;
}

const char* const kInsert = kPublishedCues[1].base64;
const char* const kPlacementEnd = kPublishedCues[2].base64;
const char* const kProgramStartEnd = kPublishedCues[3].base64;

// The offsets in the splice_insert sample: splice_command_length in the low nibble of 11 and
// in 12, splice_command_type at 13, descriptor_loop_length at 34, the avail descriptor's tag
// and length at 36. In the placement opportunity end: descriptor_loop_length at 19, the
// segmentation descriptor's length at 22, its upid length at 34. In the program start/end:
// descriptor_loop_length at 19, two descriptors of 25 bytes after it.
struct MalformedCue {
    const char* name;
    Bytes section;
    std::string problem;
    SpliceInfo::Reach reach;
    std::size_t descriptorsRead;
};

using Reach = SpliceInfo::Reach;

const MalformedCue kMalformedCues[] = {
    {"CommandPastTheSection", Edited(kInsert, {{12, 0x40}}),
     "splice_command_length 64 runs past the section: 32 bytes are left before the CRC",
     Reach::kCommand, 0},
    {"CommandShorterThanItsFields", Edited(kInsert, {{12, 0x0A}}),
     "the splice_insert needs more than the 10 bytes of splice_command_length", Reach::kCommand, 0},
    {"DescriptorLoopPastTheSection", Edited(kInsert, {{35, 0x0B}}),
     "descriptor_loop_length 11 runs past the section: 10 bytes are left before the CRC",
     Reach::kCommand, 0},
    {"DescriptorPastTheLoop", Edited(kInsert, {{37, 0x09}}),
     "the avail_descriptor's descriptor_length 9 runs past the descriptor loop: 8 bytes are left "
     "in it",
     Reach::kCommand, 0},
    {"DescriptorWithoutIdentifier", Edited(kInsert, {{37, 0x02}}),
     "the avail_descriptor's descriptor_length 2 leaves no room for its identifier",
     Reach::kCommand, 0},
    {"SegmentationShorterThanItsFields", Edited(kPlacementEnd, {{22, 0x10}}),
     "the segmentation_descriptor needs more than its descriptor_length of 16 bytes",
     Reach::kCommand, 0},
    {"UpidPastTheDescriptor", Edited(kPlacementEnd, {{34, 0x0C}}),
     "the segmentation_descriptor needs more than its descriptor_length of 23 bytes",
     Reach::kCommand, 0},
    {"SecondDescriptorCut", Edited(kProgramStartEnd, {{20, 0x1A}}),
     "the descriptor loop ends in the middle of a descriptor's tag and length", Reach::kCommand, 1},
    {"LongForm", Edited(kInsert, {{1, 0xB0}}),
     "section_syntax_indicator is 1, where a splice_info_section has 0", Reach::kNothing, 0},
    {"LaterProtocol", Edited(kInsert, {{3, 0x01}}),
     "protocol_version 1, where only 0 is defined: the fields after it are not read",
     Reach::kProtocolVersion, 0},
    {"PrivateCommandOfUnsaidLength", Edited(kInsert, {{11, 0xFF}, {12, 0xFF}, {13, 0xFF}}),
     "splice_command_length 0xFFF leaves the end of the private_command unknown", Reach::kCommand,
     0},
};

void PrintTo(const MalformedCue& cue, std::ostream* out) {
    *out << cue.name;
}

class MalformedCueTest : public testing::TestWithParam<MalformedCue> {};

TEST_P(MalformedCueTest, SaysWhereItStops) {
    const SpliceInfo cue = DecodeSpliceInfo(GetParam().section);
    EXPECT_EQ(cue.problem, GetParam().problem);
    EXPECT_EQ(cue.reach, GetParam().reach);
    EXPECT_EQ(cue.descriptors.size(), GetParam().descriptorsRead);
}

INSTANTIATE_TEST_SUITE_P(Scte35, MalformedCueTest, testing::ValuesIn(kMalformedCues),
                         [](const auto& info) { return std::string(info.param.name); });

// A cue made here of a command and descriptors, its lengths and CRC filled in: for the commands
// and fields that the published samples do not show.
Bytes MadeCue(std::uint8_t commandType, const Bytes& command, const Bytes& descriptors) {
    Bytes section = {0xFC, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xF0, 0, commandType};
    section[11] |= static_cast<std::uint8_t>(command.size() >> 8);
    section[12] = static_cast<std::uint8_t>(command.size());
    section.insert(section.end(), command.begin(), command.end());
    section.push_back(static_cast<std::uint8_t>(descriptors.size() >> 8));
    section.push_back(static_cast<std::uint8_t>(descriptors.size()));
    section.insert(section.end(), descriptors.begin(), descriptors.end());
    const std::size_t length = section.size() - 3 + 4;
    section[1] = static_cast<std::uint8_t>(0x30 | length >> 8);
    section[2] = static_cast<std::uint8_t>(length);
    section.resize(section.size() + 4);
    StoreBigEndian32(MsbCrcUpdate(kCrcStart, std::span(section.data(), section.size() - 4)),
                     section.data() + section.size() - 4);
    return section;
}

struct MadeCueCase {
    const char* name;
    Bytes section;
    SpliceInfo fields;
};

void PrintTo(const MadeCueCase& cue, std::ostream* out) {
    *out << cue.name;
}

SpliceInfo Made(std::size_t commandLength, std::uint8_t commandType) {
    return {.reach = SpliceInfo::Reach::kCommand,
            .cwIndex = 0xFF,
            .tier = 0xFFF,
            .commandLength = commandLength,
            .commandType = commandType};
}

SpliceInfo WithEvents(SpliceInfo cue, std::vector<SpliceEvent> events) {
    cue.events = std::move(events);
    return cue;
}

SpliceInfo WithDescriptors(SpliceInfo cue, std::vector<SpliceDescriptor> descriptors) {
    cue.descriptors = std::move(descriptors);
    return cue;
}

const MadeCueCase kMadeCues[] = {
    {"ScheduleOfProgramComponentAndCancelledEvents",
     MadeCue(kSpliceSchedule,
             {3,
              // a program splice at a UTC time, with a break of 0x1_0000_0001 ticks
              0, 0, 0, 1, 0x7F, 0xE0, 0x5F, 0x5E, 0x10, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x12,
              0x34, 1, 2,
              // two components at their UTC times, in the network
              0, 0, 0, 2, 0x7F, 0x1F, 2, 0x10, 0, 0, 0, 5, 0x11, 0, 0, 0, 6, 0, 0, 0, 0,
              // cancelled
              0, 0, 0, 3, 0xFF},
             {}),
     WithEvents(Made(46, kSpliceSchedule),
                {{.eventId = 1,
                  .outOfNetwork = true,
                  .programSplice = true,
                  .utcSpliceTime = 0x5F5E1000,
                  .breakDuration = BreakDuration{true, 0x100000001},
                  .uniqueProgramId = 0x1234,
                  .availNum = 1,
                  .availsExpected = 2},
                 {.eventId = 2, .components = {{0x10, std::nullopt, 5}, {0x11, std::nullopt, 6}}},
                 {.eventId = 3, .cancelled = true}})},
    {"InsertOfComponents",
     MadeCue(kSpliceInsert,
             {0, 0, 0, 7, 0x7F, 0x8F, 2, 0x21, 0xFE, 0, 0, 0, 9, 0x22, 0x7F, 0, 1, 0, 0}, {}),
     WithEvents(Made(19, kSpliceInsert), {{.eventId = 7,
                                           .outOfNetwork = true,
                                           .components = {{0x21, SpliceTime{9}, std::nullopt},
                                                          {0x22, SpliceTime{}, std::nullopt}},
                                           .uniqueProgramId = 1}})},
    {"ImmediateInsertWithoutTimes",
     MadeCue(kSpliceInsert, {0, 0, 0, 8, 0x7F, 0x5F, 0, 2, 3, 4}, {}),
     WithEvents(Made(10, kSpliceInsert), {{.eventId = 8,
                                           .programSplice = true,
                                           .immediate = true,
                                           .uniqueProgramId = 2,
                                           .availNum = 3,
                                           .availsExpected = 4}})},
    {"PrivateCommand", MadeCue(kPrivateCommand, {0x41, 0x42, 0x43, 0x44, 1, 2, 3}, {}),
     [] {
         SpliceInfo cue = Made(7, kPrivateCommand);
         cue.privateCommand = PrivateCommand{0x41424344, 3};
         return cue;
     }()},
    {"SegmentationOfComponentsUnrestrictedWithSubSegments",
     MadeCue(kTimeSignal, {0x7F},
             {kSegmentationDescriptor,
              26,
              0x43,
              0x55,
              0x45,
              0x49,
              0,
              0,
              0,
              5,
              0x7F,
              0x3F,
              1,
              0x31,
              0xFF,
              0,
              0,
              0,
              0x2A,
              0x03,
              2,
              0x41,
              0x42,
              0x30,
              1,
              4,
              2,
              3}),
     WithDescriptors(
         [] {
             SpliceInfo cue = Made(1, kTimeSignal);
             cue.timeSignal = SpliceTime{};
             return cue;
         }(),
         {{.tag = kSegmentationDescriptor,
           .length = 26,
           .identifier = kCueIdentifier,
           .segmentation = Segmentation{.eventId = 5,
                                        .components = {{0x31, 0x10000002A}},
                                        .upidType = 0x03,
                                        .upid = {0x41, 0x42},
                                        .typeId = 0x30,
                                        .segmentNum = 1,
                                        .segmentsExpected = 4,
                                        .subSegments = SubSegments{2, 3}}}})},
    {"CancelledSegmentationAndOthersByTag",
     MadeCue(kSpliceNull, {},
             {kSegmentationDescriptor,
              9,
              0x43,
              0x55,
              0x45,
              0x49,
              0,
              0,
              0,
              6,
              0xFF,
              kSegmentationDescriptor,
              6,
              0x50,
              0x52,
              0x56,
              0x54,
              1,
              2,
              kTimeDescriptor,
              4,
              0x43,
              0x55,
              0x45,
              0x49}),
     WithDescriptors(Made(0, kSpliceNull),
                     {{.tag = kSegmentationDescriptor,
                       .length = 9,
                       .identifier = kCueIdentifier,
                       .segmentation = Segmentation{.eventId = 6, .cancelled = true}},
                      {.tag = kSegmentationDescriptor, .length = 6, .identifier = 0x50525654},
                      {.tag = kTimeDescriptor, .length = 4, .identifier = kCueIdentifier}})},
};

class MadeCueTest : public testing::TestWithParam<MadeCueCase> {};

TEST_P(MadeCueTest, DecodesEveryField) {
    EXPECT_EQ(DecodeSpliceInfo(GetParam().section), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(Scte35, MadeCueTest, testing::ValuesIn(kMadeCues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scte35Cue, UnsaidCommandLengthEndsWithTheCommandsFields) {
    SpliceInfo expected = SpliceInsertSample();
    expected.commandLength = 0xFFF;
    EXPECT_EQ(DecodeSpliceInfo(Edited(kInsert, {{11, 0xFF}, {12, 0xFF}})), expected);
}

TEST(Scte35Cue, ReservedCommandIsPassedByItsLength) {
    SpliceInfo expected = SpliceInsertSample();
    expected.commandType = 0x08;
    expected.events.clear();
    EXPECT_EQ(DecodeSpliceInfo(Edited(kInsert, {{13, 0x08}})), expected);
}

// An encrypted cue is read up to splice_command_length, which is sent in the clear.
TEST(Scte35Cue, EncryptedIsReadNoFurther) {
    const SpliceInfo cue = DecodeSpliceInfo(Edited(kInsert, {{4, 0x84}}));
    EXPECT_TRUE(cue.encrypted);
    EXPECT_EQ(cue.reach, Reach::kClearFields);
    EXPECT_EQ(cue.encryptionAlgorithm, 2);
    EXPECT_EQ(cue.commandLength, 20);
    EXPECT_EQ(cue.problem, "");
    EXPECT_TRUE(cue.events.empty());
}

// pts_adjustment is added modulo 2^33: a splice time near the end of the clock wraps.
TEST(Scte35Cue, AdjustmentWraps) {
    SpliceInfo cue;
    cue.ptsAdjustment = 0x100000000;
    EXPECT_EQ(cue.Adjusted(0x100000005), 5u);
    EXPECT_EQ(cue.Adjusted(0x0FFFFFFFF), 0x1FFFFFFFFu);
}

// A pts_adjustment with its 33rd bit set, read from the section.
TEST(Scte35Cue, AdjustmentHasThirtyThreeBits) {
    EXPECT_EQ(DecodeSpliceInfo(Edited(kInsert, {{4, 0x01}, {8, 0x07}})).ptsAdjustment,
              0x100000007u);
}

}  // namespace
