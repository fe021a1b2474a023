#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "formats/psi_section.h"

// A section given on its own, outside any stream (as hex digits, base64 or a file that holds
// it): whether the bytes hold it whole, what follows it, and whether its CRC verifies.
struct SectionExamination {
    SectionFrame frame;
    std::size_t given = 0;                 // the bytes given
    std::optional<LongFormFields> fields;  // of a long-form section whose fields were given
    std::size_t after = 0;                 // for a whole section: the bytes given after it
    bool afterIsStuffing = false;          // and they are all stuffing bytes
    SectionCrc crc;                        // for a whole section
    CrcMistake mistake;                    // for a whole section whose CRC is bad

    // Bytes other than stuffing follow the section: the bytes given are more than one section
    // (a stream or a dump passed by mistake), whatever the section before them says.
    bool MoreThanTheSection() const { return after != 0 && !afterIsStuffing; }

    // The section is whole, nothing but stuffing follows it, and its CRC, if it carries one,
    // verified.
    bool Passed() const {
        return frame.kind == SectionFrame::Kind::kWhole && !MoreThanTheSection() && !crc.Bad();
    }
};

SectionExamination ExamineSection(std::span<const std::uint8_t> bytes);
