#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/byte_order.h"

// Reads the fields of a cue in order from a run of bytes that may be shorter than they claim.
// A read past the end reads nothing, gives zeros and marks the reader cut short, so that a
// decoder asks once after a group of fields instead of before each one.
class CueByteReader {
  public:
    explicit CueByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - at_; }
    bool CutShort() const { return cutShort_; }

    std::uint8_t Byte() { return Has(1) ? bytes_[at_++] : 0; }

    std::uint16_t Load16() {
        const std::uint8_t* field = Take(2).data();
        return field ? LoadBigEndian16(field) : 0;
    }

    std::uint32_t Load32() {
        const std::uint8_t* field = Take(4).data();
        return field ? LoadBigEndian32(field) : 0;
    }

    // A 33-bit time (pts_time, pts_adjustment, duration): the low bit of the first byte and
    // the 32 bits after it.
    std::uint64_t Load33() {
        const std::uint64_t high = Byte() & 1;
        return high << 32 | Load32();
    }

    // The next count bytes; none when fewer are left.
    std::span<const std::uint8_t> Take(std::size_t count) {
        if (!Has(count)) {
            return {};
        }
        const std::span<const std::uint8_t> field = bytes_.subspan(at_, count);
        at_ += count;
        return field;
    }

    // A reader of the next count bytes, which this one passes; when fewer are left, an empty
    // one, cut short as this one then is.
    CueByteReader Part(std::size_t count) {
        CueByteReader part(Take(count));
        part.cutShort_ = cutShort_;
        return part;
    }

  private:
    bool Has(std::size_t count) {
        if (count > Left()) {
            cutShort_ = true;
            at_ = bytes_.size();
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool cutShort_ = false;
};
