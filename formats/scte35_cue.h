#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A splice_info_section, the cue of SCTE-35, decoded from its bytes: the section's fields, its
// splice command and its descriptors. Its CRC is the section's and is checked with every other
// section's; this reads the fields only.

// splice_command_type
inline constexpr std::uint8_t kSpliceNull = 0x00;
inline constexpr std::uint8_t kSpliceSchedule = 0x04;
inline constexpr std::uint8_t kSpliceInsert = 0x05;
inline constexpr std::uint8_t kTimeSignal = 0x06;
inline constexpr std::uint8_t kBandwidthReservation = 0x07;
inline constexpr std::uint8_t kPrivateCommand = 0xFF;

// splice_descriptor_tag
inline constexpr std::uint8_t kAvailDescriptor = 0x00;
inline constexpr std::uint8_t kDtmfDescriptor = 0x01;
inline constexpr std::uint8_t kSegmentationDescriptor = 0x02;
inline constexpr std::uint8_t kTimeDescriptor = 0x03;
inline constexpr std::uint8_t kAudioDescriptor = 0x04;

// "CUEI", the identifier of the descriptors SCTE-35 defines; others are private.
inline constexpr std::uint32_t kCueIdentifier = 0x43554549;

// Times count the 90 kHz clock in 33 bits, and wrap.
inline constexpr std::uint64_t kPtsModulus = std::uint64_t{1} << 33;
inline constexpr std::uint64_t kPtsTicksPerSecond = 90000;

// splice_time(): a PTS, or none when time_specified_flag is 0.
struct SpliceTime {
    std::optional<std::uint64_t> ptsTime{};

    bool operator==(const SpliceTime&) const = default;
};

struct BreakDuration {
    bool autoReturn = false;
    std::uint64_t duration = 0;  // 90 kHz ticks

    bool operator==(const BreakDuration&) const = default;
};

// A component of a splice that is not a program splice: its time is a PTS in a splice_insert
// (none when the splice is immediate), a UTC time in a splice_schedule.
struct ComponentSplice {
    std::uint8_t componentTag = 0;
    std::optional<SpliceTime> spliceTime{};
    std::optional<std::uint32_t> utcSpliceTime{};

    bool operator==(const ComponentSplice&) const = default;
};

// The event of a splice_insert, or one of a splice_schedule. Only the id and the cancel
// indicator are set when the event is cancelled.
struct SpliceEvent {
    std::uint32_t eventId = 0;
    bool cancelled = false;
    bool outOfNetwork = false;
    bool programSplice = false;
    bool immediate = false;                  // splice_immediate_flag, of a splice_insert
    std::optional<SpliceTime> spliceTime{};  // a splice_insert's program splice, not immediate
    std::optional<std::uint32_t> utcSpliceTime{};  // a splice_schedule's program splice
    std::vector<ComponentSplice> components{};     // when not a program splice
    std::optional<BreakDuration> breakDuration{};  // when duration_flag is 1
    std::uint16_t uniqueProgramId = 0;
    std::uint8_t availNum = 0;
    std::uint8_t availsExpected = 0;

    bool operator==(const SpliceEvent&) const = default;
};

struct PrivateCommand {
    std::uint32_t identifier = 0;
    std::size_t privateBytes = 0;

    bool operator==(const PrivateCommand&) const = default;
};

// The restrictions of a segment, given when delivery_not_restricted_flag is 0.
struct DeliveryRestrictions {
    bool webDeliveryAllowed = false;
    bool noRegionalBlackout = false;
    bool archiveAllowed = false;
    std::uint8_t deviceRestrictions = 0;

    bool operator==(const DeliveryRestrictions&) const = default;
};

struct SegmentationComponent {
    std::uint8_t componentTag = 0;
    std::uint64_t ptsOffset = 0;

    bool operator==(const SegmentationComponent&) const = default;
};

struct SubSegments {
    std::uint8_t num = 0;
    std::uint8_t expected = 0;

    bool operator==(const SubSegments&) const = default;
};

// segmentation_descriptor(). Only the id and the cancel indicator are set when the event is
// cancelled.
struct Segmentation {
    std::uint32_t eventId = 0;
    bool cancelled = false;
    bool programSegmentation = false;
    std::optional<DeliveryRestrictions> restrictions{};
    std::vector<SegmentationComponent> components{};  // when not a program segmentation
    std::optional<std::uint64_t> duration{};          // 90 kHz ticks, 40 bits
    std::uint8_t upidType = 0;
    std::vector<std::uint8_t> upid{};
    std::uint8_t typeId = 0;
    std::uint8_t segmentNum = 0;
    std::uint8_t segmentsExpected = 0;
    std::optional<SubSegments> subSegments{};  // when the descriptor holds them

    bool operator==(const Segmentation&) const = default;
};

// A splice_descriptor(): its tag, length and identifier, and for a segmentation_descriptor of
// CUEI its fields.
struct SpliceDescriptor {
    std::uint8_t tag = 0;
    std::size_t length = 0;  // descriptor_length
    std::uint32_t identifier = 0;
    std::optional<Segmentation> segmentation{};

    bool operator==(const SpliceDescriptor&) const = default;
};

struct SpliceInfo {
    // How far the fields were read: those after it keep their zeros.
    enum class Reach {
        kNothing,
        kProtocolVersion,  // a protocol_version other than 0 lays the rest out otherwise
        kClearFields,      // protocol_version to splice_command_length, all of an encrypted cue
        kCommand,          // splice_command_type and on, as far as problem says
    };
    Reach reach = Reach::kNothing;
    std::uint8_t protocolVersion = 0;
    bool encrypted = false;  // then nothing after splice_command_length is read
    std::uint8_t encryptionAlgorithm = 0;
    std::uint64_t ptsAdjustment = 0;
    std::uint8_t cwIndex = 0;
    std::uint16_t tier = 0;
    std::size_t commandLength = 0;  // splice_command_length; 0xFFF when left unsaid
    std::uint8_t commandType = 0;
    std::optional<SpliceTime> timeSignal{};  // of a time_signal
    std::vector<SpliceEvent> events{};       // of a splice_insert (one) or a splice_schedule
    std::optional<PrivateCommand> privateCommand{};
    std::vector<SpliceDescriptor> descriptors{};
    // Why the fields stop where they do: the section is cut short or says more than it holds.
    // Empty when every field was read; what came before the problem stays.
    std::string problem{};

    // A PTS of the cue with pts_adjustment added, as a splice happens at it.
    std::uint64_t Adjusted(std::uint64_t pts) const { return (pts + ptsAdjustment) % kPtsModulus; }

    bool operator==(const SpliceInfo&) const = default;
};

// Decodes a whole section of table_id 0xFC (exactly the bytes its header says, CRC included).
SpliceInfo DecodeSpliceInfo(std::span<const std::uint8_t> section);
