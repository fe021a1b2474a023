#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/psi_section.h"

// Puts together the sections that the packets of one PID carry: after the pointer_field of a
// packet that starts a unit, several in one packet, one spanning many, 0xFF stuffing after the
// last.

// Where a section starts in the stream.
struct SectionStart {
    std::uint64_t packet = 0;                  // the packet's number, the first being 0
    std::uint64_t offset = 0;                  // the byte offset of the section's table_id
    std::optional<std::uint8_t> pointerField;  // when the section came right after it
};

// What becomes of each section: whole, cut short (bytes of it were lost) or broken (its
// section_length cannot be); and the packets whose pointer_field points past their end, which
// cut short the section in progress.
class SectionSink {
  public:
    virtual void Whole(std::span<const std::uint8_t> section, const SectionStart& start) = 0;
    virtual void Incomplete(std::uint8_t tableId, const SectionStart& start) = 0;
    virtual void Broken(const SectionHeader& header, const SectionStart& start) = 0;
    virtual void PointerPastPacket() = 0;

  protected:
    ~SectionSink() = default;
};

class SectionAssembler {
  public:
    // The payload of the packet numbered packet, whose first byte is at offset in the stream.
    void Take(std::span<const std::uint8_t> payload, bool unitStart, std::uint64_t packet,
              std::uint64_t offset, SectionSink& sink);

    // Bytes of this PID were lost: the section in progress, if any, is incomplete.
    void Interrupt(SectionSink& sink);

  private:
    // start is where the first section starts; it moves on past each whole one.
    void StartSections(std::span<const std::uint8_t> bytes, SectionStart& start, SectionSink& sink);
    void Continue(std::span<const std::uint8_t> bytes, SectionSink& sink);
    void EndSection();

    std::vector<std::uint8_t> partial_;  // the section in progress, while it spans packets
    SectionStart start_;
    bool inSection_ = false;
};
