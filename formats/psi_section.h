#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/related_checksums.h"
#include "formats/psi_ids.h"

// One table section: its header, its CRC_32 and, when that does not match, the mistake that
// made it.

struct SectionHeader {
    std::uint8_t tableId = 0;
    bool longForm = false;          // section_syntax_indicator
    std::size_t sectionLength = 0;  // the bytes after the 3-byte header

    std::size_t Size() const { return kSectionHeaderSize + sectionLength; }
};

// Reads the kSectionHeaderSize bytes at bytes.
SectionHeader ReadSectionHeader(const std::uint8_t* bytes);

// Why a section of this header cannot be whole, or nullptr when its length is possible: above
// the table's limit, or too short for the fields and CRC its form has.
const char* SectionLengthProblem(const SectionHeader& header);

// What the bytes at the start of a run hold, by the section header alone.
struct SectionFrame {
    enum class Kind {
        kNoHeader,      // fewer bytes than a header
        kBrokenLength,  // a section_length that cannot be
        kCutShort,      // fewer bytes than the section_length makes
        kWhole,         // the section is whole; bytes may follow it
    };
    Kind kind = Kind::kNoHeader;
    SectionHeader header;           // for all but kNoHeader
    const char* problem = nullptr;  // for kBrokenLength: SectionLengthProblem's answer
};

SectionFrame FrameSection(std::span<const std::uint8_t> bytes);

// The fields after the header of a long-form section.
struct LongFormFields {
    std::uint16_t tableIdExtension = 0;
    std::uint8_t version = 0;
    std::uint8_t sectionNumber = 0;
    std::uint8_t lastSectionNumber = 0;
};

// Whether section is a long-form one that holds those fields.
bool HasLongFormFields(std::span<const std::uint8_t> section);

// The long-form fields of section; nullopt for a short-form section or one too short for them.
std::optional<LongFormFields> ReadLongFormFields(std::span<const std::uint8_t> section);

struct SectionCrc {
    bool carried = false;  // the table ends its sections in a CRC_32
    std::uint32_t stored = 0;
    std::uint32_t computed = 0;

    bool Verified() const { return carried && stored == computed; }
    bool Bad() const { return carried && stored != computed; }
};

// The CRC of a whole section (exactly the bytes its header says).
SectionCrc CheckSectionCrc(std::span<const std::uint8_t> section);

// What a stored CRC that does not match is.
struct CrcMistake {
    enum class Kind {
        kUnknown,
        kPointerFieldIncluded,  // computed over the pointer_field and the section
        kWithoutHeader,         // computed over the section without its 3-byte header
        kRelated,               // a related checksum of the section
    };
    Kind kind = Kind::kUnknown;
    RelatedModel related = RelatedModel::kMpeg2;  // for kRelated
};

// Tries the generators' usual mistakes on a whole section whose CRC is bad. pointerField is the
// pointer_field that came right before the section in its packet, if one did.
CrcMistake FindCrcMistake(std::span<const std::uint8_t> section,
                          std::optional<std::uint8_t> pointerField);
